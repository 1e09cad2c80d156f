// Winsock 2.
#include "tests/servico_falso/soquete.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>

#include <mutex>
#include <stdexcept>

namespace lumiral::teste::soquete {

namespace {

// Implements the same TCP layer over Winsock, carrying each SOCKET through the interface as a
// Descritor that _s turns back. The functions that create a socket call iniciar first, because
// Winsock refuses them before WSAStartup; the others rely on the socket they are given as proof
// that this was done. Errors come from WSAGetLastError instead of errno: during setup they become
// an exception with the system's text, and during transfers they become SEM_DADOS or ERRO.
std::string _mensagem_do_sistema(int erro) {
    wchar_t* texto = nullptr;
    // With ALLOCATE_BUFFER the system allocates the text and writes its address into texto, hence
    // the cast of a pointer to a pointer. IGNORE_INSERTS leaves placeholders alone, as no
    // arguments are supplied for them.
    const DWORD n =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, static_cast<DWORD>(erro), 0, reinterpret_cast<wchar_t*>(&texto), 0, nullptr);
    // The number is kept in all cases, so a code without a system text still gives a usable
    // message such as "erro 10048".
    std::string saida = "erro " + std::to_string(erro);
    if (n > 0 && texto) {
        // The first call only measures and the second converts. Passing n instead of -1 keeps a
        // terminating null out of the count and out of the string.
        const int tamanho = WideCharToMultiByte(CP_UTF8, 0, texto, static_cast<int>(n), nullptr, 0, nullptr, nullptr);
        std::string utf8(static_cast<std::size_t>(tamanho), '\0');
        WideCharToMultiByte(CP_UTF8, 0, texto, static_cast<int>(n), utf8.data(), tamanho, nullptr, nullptr);
        while (!utf8.empty() && (utf8.back() == '\n' || utf8.back() == '\r' || utf8.back() == ' ')) utf8.pop_back();
        // System texts usually end in a line break, which is trimmed above so that the parenthesis
        // closes on the same line.
        saida += " (" + utf8 + ")";
    }
    // The buffer came from FormatMessageW, so it is released with LocalFree and not with delete or
    // free.
    if (texto) LocalFree(texto);
    return saida;
}

[[noreturn]] void _falhar(const std::string& o_que, const std::string& endereco, int erro) {
    throw std::runtime_error(o_que + " " + endereco + ": " + _mensagem_do_sistema(erro));
}

// The cast works in both directions: INVALID_SOCKET has all bits set, which as a signed Descritor
// is -1, the value of INVALIDO.
SOCKET _s(Descritor soquete) { return static_cast<SOCKET>(soquete); }

// O endereço numérico e a porta como endereço de soquete; lança uma exceção
// quando o texto não é um endereço IPv4 ou IPv6 numérico.
sockaddr_storage _endereco(const std::string& endereco, std::uint16_t porta, int& tamanho) {
    // Zeroed storage that fits either family. IPv4 is tried first, and the family is written only
    // after its parse succeeds, so _vinculado can create the matching socket from ss_family.
    sockaddr_storage saida{};
    auto* v4 = reinterpret_cast<sockaddr_in*>(&saida);
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&saida);
    if (inet_pton(AF_INET, endereco.c_str(), &v4->sin_addr) == 1) {
        v4->sin_family = AF_INET;
        v4->sin_port = htons(porta);
        // The size belongs to the chosen family, not to the whole storage, and is what bind and
        // connect receive.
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

void _sem_bloqueio(SOCKET s) {
    u_long sim = 1;
    ioctlsocket(s, FIONBIO, &sim);
}

SOCKET _novo(int familia) {
    // Não herdado por processos filhos, como com SOCK_CLOEXEC.
    const SOCKET s = WSASocketW(familia, SOCK_STREAM, IPPROTO_TCP, nullptr, 0, WSA_FLAG_NO_HANDLE_INHERIT);
    if (s == INVALID_SOCKET) _falhar("socket", "", WSAGetLastError());
    return s;
}

SOCKET _vinculado(const std::string& endereco, std::uint16_t porta) {
    int tamanho = 0;
    const sockaddr_storage alvo = _endereco(endereco, porta, tamanho);
    const SOCKET s = _novo(alvo.ss_family);
    // Sem SO_REUSEADDR: no Windows ele deixaria outro soquete tomar uma porta em
    // uso, e uma porta cujas conexões antigas esperam o TIME_WAIT pode ser ligada
    // de novo sem ele.
    if (bind(s, reinterpret_cast<const sockaddr*>(&alvo), tamanho) != 0) {
        // Read before closesocket, which can replace the thread's last error.
        const int erro = WSAGetLastError();
        closesocket(s);
        _falhar("bind", endereco + " porta " + std::to_string(porta), erro);
    }
    return s;
}

bool _esperar(Descritor soquete, short eventos, std::chrono::milliseconds limite) {
    WSAPOLLFD p{};
    p.fd = _s(soquete);
    p.events = eventos;
    // Zero is a timeout and a negative result an error, and both give false. Error and hang-up
    // events count as ready, so the call that follows must find out what happened.
    return WSAPoll(&p, 1, static_cast<INT>(limite.count())) > 0;
}

// These codes mean that the connection still stands and the call can be repeated after another
// wait; the rest become ERRO.
bool _temporario(int erro) { return erro == WSAEWOULDBLOCK || erro == WSAEINTR || erro == WSAEINPROGRESS; }

}  // namespace

void iniciar() {
    static std::once_flag uma_vez;
    // Threads arriving together wait for a single WSAStartup. If it fails, the exception leaves
    // the flag unset, so a later call tries again.
    std::call_once(uma_vez, [] {
        WSADATA dados{};
        // WSAStartup returns its error code directly; WSAGetLastError is not to be relied on
        // before it has succeeded.
        if (const int erro = WSAStartup(MAKEWORD(2, 2), &dados); erro != 0) _falhar("WSAStartup", "", erro);
    });
}

Descritor ouvir(const std::string& endereco, std::uint16_t porta, int fila) {
    iniciar();
    const SOCKET s = _vinculado(endereco, porta);
    if (listen(s, fila) != 0) {
        const int erro = WSAGetLastError();
        closesocket(s);
        _falhar("listen", endereco, erro);
    }
    // Needed so that aceitar returns INVALIDO at once when no connection is waiting.
    _sem_bloqueio(s);
    return static_cast<Descritor>(s);
}

Descritor reservar_porta(const std::string& endereco) {
    iniciar();
    // Port 0 lets the system choose, and porta_local then reads the choice. Without listen, the
    // port stays taken but accepts nothing.
    return static_cast<Descritor>(_vinculado(endereco, 0));
}

std::uint16_t porta_local(Descritor soquete) {
    sockaddr_storage local{};
    int tamanho = sizeof local;
    // A failure gives 0, which is not the port of a bound socket.
    if (getsockname(_s(soquete), reinterpret_cast<sockaddr*>(&local), &tamanho) != 0) return 0;
    if (local.ss_family == AF_INET6) return ntohs(reinterpret_cast<sockaddr_in6*>(&local)->sin6_port);
    return ntohs(reinterpret_cast<sockaddr_in*>(&local)->sin_port);
}

Descritor aceitar(Descritor ouvinte) {
    const SOCKET s = accept(_s(ouvinte), nullptr, nullptr);
    // Other failures of accept are reported the same way as an empty queue.
    if (s == INVALID_SOCKET) return INVALIDO;
    // Um soquete aceito herda o modo não bloqueante do ouvinte; ele é marcado
    // assim mesmo, como o contrato promete.
    _sem_bloqueio(s);
    // accept has no flag for this, so inheritance is removed afterwards; a child process holding a
    // copy would keep the connection open after fechar.
    SetHandleInformation(reinterpret_cast<HANDLE>(s), HANDLE_FLAG_INHERIT, 0);
    return static_cast<Descritor>(s);
}

Descritor conectar_sem_esperar(const std::string& endereco, std::uint16_t porta) {
    iniciar();
    int tamanho = 0;
    const sockaddr_storage alvo = _endereco(endereco, porta, tamanho);
    const SOCKET s = _novo(alvo.ss_family);
    // Must come before connect, which would otherwise block until the handshake ended.
    _sem_bloqueio(s);
    if (connect(s, reinterpret_cast<const sockaddr*>(&alvo), tamanho) != 0) {
        const int erro = WSAGetLastError();
        // Winsock answers WSAEWOULDBLOCK where BSD sockets answer EINPROGRESS: the attempt is
        // under way, so the socket is kept and returned.
        if (erro != WSAEWOULDBLOCK && erro != WSAEINPROGRESS) {
            closesocket(s);
            _falhar("connect", endereco, erro);
        }
    }
    return static_cast<Descritor>(s);
}

bool esperar_leitura(Descritor soquete, std::chrono::milliseconds limite) {
    // Asks for normal data only; a close or an error is reported by WSAPoll without being
    // requested.
    return _esperar(soquete, POLLRDNORM, limite);
}

bool esperar_escrita(Descritor soquete, std::chrono::milliseconds limite) {
    return _esperar(soquete, POLLWRNORM, limite);
}

bool conectado(Descritor soquete) {
    int erro = 0;
    int tamanho = sizeof erro;
    // A refused or failed attempt leaves its code in SO_ERROR, so a nonzero value here settles the
    // matter before the peer is asked for.
    if (getsockopt(_s(soquete), SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&erro), &tamanho) != 0 || erro != 0)
        return false;
    sockaddr_storage par{};
    int tamanho_par = sizeof par;
    // Without an error the handshake may still be pending; only an established connection has a
    // peer address.
    return getpeername(_s(soquete), reinterpret_cast<sockaddr*>(&par), &tamanho_par) == 0;
}

long receber(Descritor soquete, char* destino, std::size_t tamanho) {
    // Winsock takes the length as an int, so tamanho must not exceed INT_MAX.
    const int n = recv(_s(soquete), destino, static_cast<int>(tamanho), 0);
    if (n > 0) return n;
    if (n == 0) return FECHADO;
    return _temporario(WSAGetLastError()) ? SEM_DADOS : ERRO;
}

long enviar(Descritor soquete, const char* dados, std::size_t tamanho) {
    // O Winsock não gera sinal por um outro lado que já foi embora.
    const int n = send(_s(soquete), dados, static_cast<int>(tamanho), 0);
    // The count can be smaller than tamanho, and the caller must send the remainder itself.
    if (n > 0) return n;
    if (n == 0) return SEM_DADOS;
    return _temporario(WSAGetLastError()) ? SEM_DADOS : ERRO;
}

// Only sending ends; the socket can still receive and still needs fechar.
void encerrar_envio(Descritor soquete) { shutdown(_s(soquete), SD_SEND); }

void redefinir_ao_fechar(Descritor soquete) {
    linger sem_espera{};
    // Lingering on with zero seconds makes closesocket abort the connection; with l_onoff at 0 the
    // close would be orderly.
    sem_espera.l_onoff = 1;
    sem_espera.l_linger = 0;
    setsockopt(_s(soquete), SOL_SOCKET, SO_LINGER, reinterpret_cast<const char*>(&sem_espera), sizeof sem_espera);
}

void fechar(Descritor soquete) {
    // A SOCKET is released with closesocket, not with the C runtime's close; INVALIDO is skipped.
    if (soquete != INVALIDO) closesocket(_s(soquete));
}

}  // namespace lumiral::teste::soquete
