// speech-dispatcher through libspeechd, opened by its soname while the
// program runs so that the program neither links it nor needs it. Each call
// waits for the server: fala.cpp makes it on the speech thread only.

#include <signal.h>
#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include <speech-dispatcher/libspeechd.h>

#include "base/biblioteca_dinamica.h"
#include "speech/driver_de_fala.h"

namespace lumiral {

namespace {

// Only ever this name, found by the system's loader: never a path from the
// environment or the working directory.
constexpr const char* BIBLIOTECA_SPEECHD = "libspeechd.so.2";
constexpr const char* NOME_CLIENTE = "lumiral";
constexpr const char* NOME_CONEXAO = "principal";
constexpr const char* IDIOMA = "pt-BR";
constexpr int SEM_INICIAR_SERVIDOR = 0;
// The priority of Orca's own speech. The server queues two clients' messages
// of this priority one after the other, and Orca's interruptions cancel only
// its own: both are heard in full. "important" would cut off what Orca is
// saying; "text" is cut off by Orca's next message.
constexpr SPDPriority PRIORIDADE = SPD_MESSAGE;

using Abrir = SPDConnection* (*)(const char*, const char*, const char*, SPDConnectionMode, SPDConnectionAddress*,
                                 int, char**);
using Dizer = int (*)(SPDConnection*, SPDPriority, const char*);
using Fechar = void (*)(SPDConnection*);
using DefinirIdioma = int (*)(SPDConnection*, const char*);
using EnderecoPadrao = SPDConnectionAddress* (*)(char**);
using LiberarEndereco = void (*)(SPDConnectionAddress*);

// Loaded by the first text; the functions and the connection are used on
// one thread only (the speech thread).
struct Speechd {
    Abrir abrir = nullptr;
    Dizer dizer = nullptr;
    Fechar fechar = nullptr;
    DefinirIdioma definir_idioma = nullptr;
    // Optional: without them every connection is simply tried.
    EnderecoPadrao endereco_padrao = nullptr;
    LiberarEndereco liberar_endereco = nullptr;
    SPDConnection* conexao = nullptr;
};
Speechd _speechd;

template <typename Funcao>
Funcao _funcao(void* biblioteca, const char* nome) {
    return reinterpret_cast<Funcao>(plataforma::obter_funcao(biblioteca, nome));
}

// libspeechd keeps a few bytes of every connection that fails: a server
// whose socket is not there (none running) is not tried at all.
bool _servidor_presente() {
    if (!_speechd.endereco_padrao || !_speechd.liberar_endereco) return true;
    char* erro = nullptr;
    SPDConnectionAddress* endereco = _speechd.endereco_padrao(&erro);
    std::free(erro);
    if (!endereco) return false;
    bool presente = true;
    if (endereco->method == SPD_METHOD_UNIX_SOCKET) {
        struct stat arquivo;
        presente = endereco->unix_socket_name && stat(endereco->unix_socket_name, &arquivo) == 0 &&
                   S_ISSOCK(arquivo.st_mode);
    }
    _speechd.liberar_endereco(endereco);
    return presente;
}

bool _conectar() {
    if (_speechd.conexao) return true;
    if (!_servidor_presente()) return false;
    char* erro = nullptr;
    // The screen reader's own server, already running: none is started here.
    _speechd.conexao = _speechd.abrir(NOME_CLIENTE, NOME_CONEXAO, nullptr, SPD_MODE_SINGLE, nullptr,
                                      SEM_INICIAR_SERVIDOR, &erro);
    std::free(erro);
    if (_speechd.conexao) _speechd.definir_idioma(_speechd.conexao, IDIOMA);
    return _speechd.conexao != nullptr;
}

void _desconectar() {
    if (_speechd.conexao) _speechd.fechar(_speechd.conexao);
    _speechd.conexao = nullptr;
}

// A server that went away must not end the program: the write to its socket
// would raise SIGPIPE. It is held back on this thread during the call and a
// pending one is taken away before it is let through again.
class SemSigpipe {
public:
    SemSigpipe() {
        sigemptyset(&_sigpipe);
        sigaddset(&_sigpipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &_sigpipe, &_anterior);
    }
    ~SemSigpipe() {
        const timespec agora{0, 0};
        while (sigtimedwait(&_sigpipe, nullptr, &agora) > 0) {
        }
        pthread_sigmask(SIG_SETMASK, &_anterior, nullptr);
    }
    SemSigpipe(const SemSigpipe&) = delete;
    SemSigpipe& operator=(const SemSigpipe&) = delete;

private:
    sigset_t _sigpipe;
    sigset_t _anterior;
};

// Tried once: a missing or incomplete library leaves the run silent.
bool _carregar_speechd() {
    static const bool carregada = [] {
        void* biblioteca = plataforma::carregar_biblioteca_do_sistema(BIBLIOTECA_SPEECHD);
        if (!biblioteca) return false;
        Speechd funcoes;
        funcoes.abrir = _funcao<Abrir>(biblioteca, "spd_open2");
        funcoes.dizer = _funcao<Dizer>(biblioteca, "spd_say");
        funcoes.fechar = _funcao<Fechar>(biblioteca, "spd_close");
        funcoes.definir_idioma = _funcao<DefinirIdioma>(biblioteca, "spd_set_language");
        funcoes.endereco_padrao = _funcao<EnderecoPadrao>(biblioteca, "spd_get_default_address");
        funcoes.liberar_endereco = _funcao<LiberarEndereco>(biblioteca, "SPDConnectionAddress__free");
        if (!funcoes.abrir || !funcoes.dizer || !funcoes.fechar || !funcoes.definir_idioma) {
            plataforma::liberar_biblioteca(biblioteca);
            return false;
        }
        // Loaded for good: it stays until the process ends.
        _speechd = funcoes;
        return true;
    }();
    return carregada;
}

class DriverSpeechd final : public DriverDeFala {
public:
    void dizer(const std::string& texto) noexcept override {
        if (!_carregar_speechd()) return;
        SemSigpipe sem_sigpipe;
        // A server restarted since the last text: reconnect and try once more.
        for (int tentativa = 0; tentativa < 2; ++tentativa) {
            if (!_conectar()) return;
            if (_speechd.dizer(_speechd.conexao, PRIORIDADE, texto.c_str()) >= 0) return;
            _desconectar();
        }
    }
};

}  // namespace

std::unique_ptr<DriverDeFala> abrir_driver_speechd() { return std::make_unique<DriverSpeechd>(); }

}  // namespace lumiral
