/*
 * Carries out the fake service's TCP calls directly on the Linux socket API, with file descriptors
 * passed around as Descritor. Setup calls (listening, reserving a port, connecting) share the
 * helpers that parse the address and create the socket, and they throw on failure. Calls on an
 * open socket report through return values instead. A caller waits with esperar_leitura or
 * esperar_escrita, then tries the operation, and waits again when it gets SEM_DADOS.
 */
#include "tests/servico_falso/soquete.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace lumiral::teste::soquete {

namespace {

// The error number is a parameter because callers must save errno before close, which may
// overwrite it.
[[noreturn]] void _falhar(const std::string& o_que, const std::string& endereco, int erro) {
    throw std::runtime_error(o_que + " " + endereco + ": " + std::strerror(erro));
}

// O endereço numérico e a porta como endereço de soquete; lança uma exceção
// quando o texto não é um endereço IPv4 ou IPv6 numérico.
sockaddr_storage _endereco(const std::string& endereco, std::uint16_t porta, socklen_t& tamanho) {
    // Large enough for either family, and zeroed so that fields not set below, such as the IPv6
    // scope, stay 0. The family written here later tells _novo which socket to create.
    sockaddr_storage saida{};
    auto* v4 = reinterpret_cast<sockaddr_in*>(&saida);
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&saida);
    // inet_pton returns 1 only for a numeric address and never resolves names, so "localhost" ends
    // in the exception.
    if (inet_pton(AF_INET, endereco.c_str(), &v4->sin_addr) == 1) {
        v4->sin_family = AF_INET;
        v4->sin_port = htons(porta);
        tamanho = sizeof(sockaddr_in);
    } else if (inet_pton(AF_INET6, endereco.c_str(), &v6->sin6_addr) == 1) {
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(porta);
        tamanho = sizeof(sockaddr_in6);
    } else {
        throw std::runtime_error("endereço numérico inválido: " + endereco);
    }
    return saida;
}

void _sem_bloqueio(int fd) { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL, 0) | O_NONBLOCK); }

int _novo(int familia) {
    // Close-on-exec keeps the descriptor out of any program this process might start.
    const int fd = socket(familia, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) _falhar("socket", "", errno);
    return fd;
}

int _vinculado(const std::string& endereco, std::uint16_t porta) {
    socklen_t tamanho = 0;
    const sockaddr_storage alvo = _endereco(endereco, porta, tamanho);
    const int fd = _novo(alvo.ss_family);
    const int sim = 1;
    // Must come before bind: it lets a fixed port be bound again while old connections on it
    // linger in TIME_WAIT.
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &sim, sizeof sim);
    if (bind(fd, reinterpret_cast<const sockaddr*>(&alvo), tamanho) != 0) {
        const int erro = errno;
        close(fd);
        _falhar("bind", endereco + " porta " + std::to_string(porta), erro);
    }
    return fd;
}

bool _esperar(Descritor soquete, short eventos, std::chrono::milliseconds limite) {
    pollfd p{static_cast<int>(soquete), eventos, 0};
    int r;
    do {
        r = poll(&p, 1, static_cast<int>(limite.count()));
    } while (r < 0 && errno == EINTR);
    // poll gives 0 on timeout. It also reports errors and hang-ups that were not asked for, so
    // true means the next call will not block, not that it will succeed.
    return r > 0;
}

// An interrupted call counts as "nothing now", so the caller simply tries again.
bool _temporario(int erro) { return erro == EAGAIN || erro == EWOULDBLOCK || erro == EINTR; }

}  // namespace

void iniciar() {}

Descritor ouvir(const std::string& endereco, std::uint16_t porta, int fila) {
    const int fd = _vinculado(endereco, porta);
    if (listen(fd, fila) != 0) {
        const int erro = errno;
        close(fd);
        _falhar("listen", endereco, erro);
    }
    _sem_bloqueio(fd);
    return fd;
}

Descritor reservar_porta(const std::string& endereco) { return _vinculado(endereco, 0); }

std::uint16_t porta_local(Descritor soquete) {
    sockaddr_storage local{};
    socklen_t tamanho = sizeof local;
    // After a bind to port 0, this is where the port chosen by the kernel is learned. 0 means the
    // query failed.
    if (getsockname(static_cast<int>(soquete), reinterpret_cast<sockaddr*>(&local), &tamanho) != 0) return 0;
    if (local.ss_family == AF_INET6) return ntohs(reinterpret_cast<sockaddr_in6*>(&local)->sin6_port);
    return ntohs(reinterpret_cast<sockaddr_in*>(&local)->sin_port);
}

Descritor aceitar(Descritor ouvinte) {
    // On Linux an accepted socket does not inherit non-blocking mode from its listener, so it is
    // requested here.
    const int fd = accept4(static_cast<int>(ouvinte), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    return fd < 0 ? INVALIDO : fd;
}

Descritor conectar_sem_esperar(const std::string& endereco, std::uint16_t porta) {
    socklen_t tamanho = 0;
    const sockaddr_storage alvo = _endereco(endereco, porta, tamanho);
    const int fd = _novo(alvo.ss_family);
    _sem_bloqueio(fd);
    // EINPROGRESS is the normal result for a non-blocking connect: the handshake continues, and
    // esperar_escrita followed by conectado tells how it ended.
    if (connect(fd, reinterpret_cast<const sockaddr*>(&alvo), tamanho) != 0 && errno != EINPROGRESS) {
        const int erro = errno;
        close(fd);
        _falhar("connect", endereco, erro);
    }
    return fd;
}

bool esperar_leitura(Descritor soquete, std::chrono::milliseconds limite) {
    return _esperar(soquete, POLLIN, limite);
}

bool esperar_escrita(Descritor soquete, std::chrono::milliseconds limite) {
    return _esperar(soquete, POLLOUT, limite);
}

bool conectado(Descritor soquete) {
    int erro = 0;
    socklen_t tamanho = sizeof erro;
    // Reading SO_ERROR also clears it, so a failed connection reports its cause only once.
    if (getsockopt(static_cast<int>(soquete), SOL_SOCKET, SO_ERROR, &erro, &tamanho) != 0 || erro != 0) return false;
    sockaddr_storage par{};
    socklen_t tamanho_par = sizeof par;
    // A handshake still under way has no error yet, but it has no peer either, so getpeername
    // fails and the answer is false.
    return getpeername(static_cast<int>(soquete), reinterpret_cast<sockaddr*>(&par), &tamanho_par) == 0;
}

long receber(Descritor soquete, char* destino, std::size_t tamanho) {
    // The size must be above 0: a zero-byte read also returns 0 and would pass for FECHADO.
    const ssize_t n = recv(static_cast<int>(soquete), destino, tamanho, 0);
    if (n > 0) return static_cast<long>(n);
    if (n == 0) return FECHADO;
    return _temporario(errno) ? SEM_DADOS : ERRO;
}

long enviar(Descritor soquete, const char* dados, std::size_t tamanho) {
    // May send fewer bytes than asked, so the caller continues from the returned count. With
    // MSG_NOSIGNAL a departed peer gives EPIPE, and thus ERRO, instead of SIGPIPE.
    const ssize_t n = send(static_cast<int>(soquete), dados, tamanho, MSG_NOSIGNAL);
    if (n > 0) return static_cast<long>(n);
    if (n == 0) return SEM_DADOS;
    return _temporario(errno) ? SEM_DADOS : ERRO;
}

void encerrar_envio(Descritor soquete) { shutdown(static_cast<int>(soquete), SHUT_WR); }

void redefinir_ao_fechar(Descritor soquete) {
    // Linger on with a timeout of 0 seconds is what turns close into a reset.
    const linger sem_espera{1, 0};
    setsockopt(static_cast<int>(soquete), SOL_SOCKET, SO_LINGER, &sem_espera, sizeof sem_espera);
}

void fechar(Descritor soquete) {
    if (soquete != INVALIDO) close(static_cast<int>(soquete));
}

}  // namespace lumiral::teste::soquete
