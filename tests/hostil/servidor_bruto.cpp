/*
 * Runs a TCP server on the loopback address that answers clients with whatever bytes a test's
 * script chooses, including slow, partial or reset replies. The constructor opens the socket and
 * starts a thread, which takes one client at a time, reads its request head and hands the
 * connection to the script. Waits are cut into short steps that recheck the shared _parando flag,
 * so the destructor can stop the thread and join it.
 */
#include "tests/hostil/servidor_bruto.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace lumiral::teste {

namespace {

constexpr std::chrono::milliseconds PASSO{20};
constexpr std::chrono::seconds LIMITE_PEDIDO{5};

// A timeout and a poll error both give false, and callers simply loop. A hang-up or socket error
// gives true, leaving the following send or recv to report it.
bool _pronto(int descritor, short eventos) {
    pollfd p{descritor, eventos, 0};
    return poll(&p, 1, static_cast<int>(PASSO.count())) > 0;
}

}  // namespace

// True means the kernel took all the bytes, not that the client read them.
bool ConexaoBruta::enviar(std::string_view bytes) {
    while (!bytes.empty()) {
        if (_parando) return false;
        if (!_pronto(_descritor, POLLOUT)) continue;
        // MSG_NOSIGNAL turns a write to a closed peer into an error instead of a SIGPIPE that
        // could end the process.
        const ssize_t enviados = send(_descritor, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (enviados < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(enviados));
    }
    return true;
}

// Sleeps in slices of at most PASSO: 50 ms becomes about 20, 20 and 10. False means the server is
// stopping.
bool ConexaoBruta::esperar(std::chrono::milliseconds duracao) {
    const auto fim = std::chrono::steady_clock::now() + duracao;
    while (std::chrono::steady_clock::now() < fim) {
        if (_parando) return false;
        std::this_thread::sleep_for(std::min<std::chrono::milliseconds>(
            PASSO, std::chrono::duration_cast<std::chrono::milliseconds>(fim - std::chrono::steady_clock::now())));
    }
    return !_parando;
}

// Lingering for zero seconds makes close send a reset and drop unsent data. The descriptor is gone
// afterwards, so this must be the script's last call on the connection.
void ConexaoBruta::redefinir() {
    const linger sem_espera{1, 0};
    setsockopt(_descritor, SOL_SOCKET, SO_LINGER, &sem_espera, sizeof sem_espera);
    close(_descritor);
    _redefinida = true;
}

ServidorBruto::ServidorBruto(Roteiro roteiro) : _roteiro(std::move(roteiro)) {
    _ouvinte = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in endereco{};
    endereco.sin_family = AF_INET;
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t tamanho = sizeof endereco;
    // Port 0 lets the system pick a free one, which getsockname then reads back.
    if (_ouvinte < 0 || bind(_ouvinte, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco) != 0 ||
        listen(_ouvinte, 8) != 0 || getsockname(_ouvinte, reinterpret_cast<sockaddr*>(&endereco), &tamanho) != 0) {
        if (_ouvinte >= 0) close(_ouvinte);
        throw std::runtime_error("servidor bruto: não consegui ouvir em 127.0.0.1");
    }
    _porta = ntohs(endereco.sin_port);
    _linha = std::thread([this] { _servir(); });
}

ServidorBruto::~ServidorBruto() {
    // The flag must precede the join, or the thread would never end; the listener closes last
    // because the thread still polls it.
    _parando = true;
    _linha.join();
    close(_ouvinte);
}

std::string ServidorBruto::url_modelo() const {
    return "http://127.0.0.1:" + std::to_string(_porta) + "/json/{ip}";
}

std::size_t ServidorBruto::quantos_pedidos() const { return _pedidos; }

void ServidorBruto::_servir() {
    while (!_parando) {
        if (!_pronto(_ouvinte, POLLIN)) continue;
        const int cliente = accept4(_ouvinte, nullptr, nullptr, SOCK_CLOEXEC);
        if (cliente < 0) continue;

        // The request head, up to its blank line.
        std::string pedido;
        const auto limite = std::chrono::steady_clock::now() + LIMITE_PEDIDO;
        while (!_parando && pedido.find("\r\n\r\n") == std::string::npos &&
               std::chrono::steady_clock::now() < limite) {
            if (!_pronto(cliente, POLLIN)) continue;
            char bloco[4096];
            const ssize_t lidos = recv(cliente, bloco, sizeof bloco, MSG_DONTWAIT);
            if (lidos == 0 || (lidos < 0 && errno != EAGAIN && errno != EINTR)) break;
            if (lidos > 0) pedido.append(bloco, static_cast<std::size_t>(lidos));
        }
        // A head left incomplete by a hang-up, an error, the time limit or a stop is neither
        // counted nor given to the script.
        if (pedido.find("\r\n\r\n") == std::string::npos) {
            close(cliente);
            continue;
        }
        ++_pedidos;

        ConexaoBruta conexao(cliente, _parando);
        _roteiro(conexao);
        // After redefinir the descriptor is already closed, and its number may belong to something
        // else.
        if (!conexao._redefinida) {
            shutdown(cliente, SHUT_WR);
            close(cliente);
        }
    }
}

}  // namespace lumiral::teste
