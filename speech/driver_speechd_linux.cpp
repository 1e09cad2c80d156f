// O speech-dispatcher pela libspeechd, aberta pelo soname enquanto o programa
// roda, para que o programa não seja ligado a ela nem precise dela. Cada
// chamada espera pelo servidor: fala.cpp só a faz na linha de execução da
// fala.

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

// Sempre só este nome, achado pelo carregador do sistema: nunca um caminho
// tirado do ambiente ou da pasta de trabalho.
constexpr const char* BIBLIOTECA_SPEECHD = "libspeechd.so.2";
constexpr const char* NOME_CLIENTE = "lumiral";
constexpr const char* NOME_CONEXAO = "principal";
constexpr const char* IDIOMA = "pt-BR";
constexpr int SEM_INICIAR_SERVIDOR = 0;
// A prioridade da fala do próprio Orca. O servidor enfileira as mensagens de
// dois clientes com esta prioridade uma depois da outra, e as interrupções do
// Orca cancelam só as dele: as duas são ouvidas inteiras. "important" cortaria
// o que o Orca está dizendo; "text" é cortada pela mensagem seguinte do Orca.
constexpr SPDPriority PRIORIDADE = SPD_MESSAGE;

using Abrir = SPDConnection* (*)(const char*, const char*, const char*, SPDConnectionMode, SPDConnectionAddress*,
                                 int, char**);
using Dizer = int (*)(SPDConnection*, SPDPriority, const char*);
using Fechar = void (*)(SPDConnection*);
using DefinirIdioma = int (*)(SPDConnection*, const char*);
using EnderecoPadrao = SPDConnectionAddress* (*)(char**);
using LiberarEndereco = void (*)(SPDConnectionAddress*);

// A biblioteca é carregada pelo primeiro texto; as funções e a conexão são
// usadas numa só linha de execução (a da fala).
struct Speechd {
    Abrir abrir = nullptr;
    Dizer dizer = nullptr;
    Fechar fechar = nullptr;
    DefinirIdioma definir_idioma = nullptr;
    // Opcionais: sem elas, toda conexão é simplesmente tentada.
    EnderecoPadrao endereco_padrao = nullptr;
    LiberarEndereco liberar_endereco = nullptr;
    SPDConnection* conexao = nullptr;
};
Speechd _speechd;

template <typename Funcao>
Funcao _funcao(void* biblioteca, const char* nome) {
    return reinterpret_cast<Funcao>(plataforma::obter_funcao(biblioteca, nome));
}

// A libspeechd guarda alguns bytes de cada conexão que falha: um servidor
// cujo socket não existe (nenhum rodando) nem chega a ser tentado.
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
    // O servidor do próprio leitor de telas, já rodando: aqui não se inicia
    // nenhum.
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

// Um servidor que sumiu não pode encerrar o programa: a escrita no socket dele
// geraria SIGPIPE. O sinal fica bloqueado nesta linha de execução durante a
// chamada, e um que esteja pendente é retirado antes de ele ser liberado de
// novo.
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

// Tentada uma vez: uma biblioteca ausente ou incompleta deixa esta execução
// em silêncio.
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
        // Carregada de vez: fica até o processo terminar.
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
        // Um servidor reiniciado desde o último texto: reconectar e tentar mais
        // uma vez.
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
