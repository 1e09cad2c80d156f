// A libspeechd espera pelo servidor sem limite: cada conexão leva limites de
// tempo no seu soquete, e a abertura, que espera o servidor antes que eles
// possam ser postos, roda numa linha de execução própria, esperada só um tanto.
// Só a linha de execução da fala chama dizer.
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <mutex>
#include <string>

#include <speech-dispatcher/libspeechd.h>

#include "base/biblioteca_dinamica.h"
#include "speech/driver_de_fala.h"
#include "speech/linha_sem_sinais.h"

namespace lumiral {

namespace {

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
// Por leitura ou escrita no soquete: um servidor de verdade responde em
// milissegundos; passado isto, ele parou, e a conexão é deixada.
constexpr std::chrono::seconds LIMITE_DE_RESPOSTA{3};
constexpr std::chrono::seconds ESPERA_PELA_ABERTURA{3};
// Aberturas que não voltaram a tempo e foram deixadas para terminar sozinhas
// (cada uma é uma linha de execução e um soquete, até o servidor responder
// ou sumir); com tantas assim, nenhuma outra é tentada com o mesmo servidor.
constexpr int ABERTURAS_DEIXADAS_NO_MAXIMO = 3;

using Abrir = SPDConnection* (*)(const char*, const char*, const char*, SPDConnectionMode, SPDConnectionAddress*,
                                 int, char**);
using Dizer = int (*)(SPDConnection*, SPDPriority, const char*);
using Fechar = void (*)(SPDConnection*);
using DefinirIdioma = int (*)(SPDConnection*, const char*);
using EnderecoPadrao = SPDConnectionAddress* (*)(char**);
using LiberarEndereco = void (*)(SPDConnectionAddress*);

// As funções, escritas antes de existir qualquer linha de execução e só lidas
// depois; a conexão é só da linha de execução da fala.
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

// Outro servidor que toma o lugar de um é outro arquivo de soquete.
struct Soquete {
    bool presente = false;
    dev_t dispositivo = 0;
    ino_t arquivo = 0;
    bool operator==(const Soquete& outro) const {
        return presente == outro.presente && dispositivo == outro.dispositivo && arquivo == outro.arquivo;
    }
};

// A libspeechd guarda alguns bytes de cada conexão que falha: um servidor
// cujo socket não existe (nenhum rodando) nem chega a ser tentado.
Soquete _soquete_do_servidor() {
    if (!_speechd.endereco_padrao || !_speechd.liberar_endereco) return {true};
    char* erro = nullptr;
    SPDConnectionAddress* endereco = _speechd.endereco_padrao(&erro);
    std::free(erro);
    if (!endereco) return {};
    Soquete soquete{true};
    if (endereco->method == SPD_METHOD_UNIX_SOCKET) {
        struct stat arquivo;
        soquete.presente = endereco->unix_socket_name && stat(endereco->unix_socket_name, &arquivo) == 0 &&
                           S_ISSOCK(arquivo.st_mode);
        if (soquete.presente) {
            soquete.dispositivo = arquivo.st_dev;
            soquete.arquivo = arquivo.st_ino;
        }
    }
    _speechd.liberar_endereco(endereco);
    return soquete;
}

// Uma conexão com que a biblioteca desistiu (um servidor que não respondeu a
// tempo ou que fechou o soquete) já não tem o seu fluxo: ela fechou o
// soquete, e o número dele pode ser de outro arquivo agora.
bool _viva(const SPDConnection* conexao) { return conexao->stream != nullptr; }

void _limitar_esperas(int soquete) {
    const timeval limite{static_cast<time_t>(LIMITE_DE_RESPOSTA.count()), 0};
    setsockopt(soquete, SOL_SOCKET, SO_RCVTIMEO, &limite, sizeof limite);
    setsockopt(soquete, SOL_SOCKET, SO_SNDTIMEO, &limite, sizeof limite);
}

// Uma escrita no soquete de um servidor que sumiu geraria SIGPIPE, que
// encerraria o programa: bloqueado durante a chamada, e retirado se pendente.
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

// Uma conexão sendo aberta numa linha de execução própria. Quem desiste de
// esperar por ela a marca como deixada; a linha de execução, quando a
// abertura enfim volta, fecha a conexão que ninguém mais quer.
struct Abertura {
    std::mutex trava;
    std::condition_variable voltou;
    bool pronta = false;
    bool deixada = false;
    // Sem conexão: ninguém escutava no soquete (recusada) ou o servidor não
    // respondeu a tempo ou a fechou (perdida).
    SPDConnection* conexao = nullptr;
    bool perdida = false;
};
std::atomic<int> _aberturas_deixadas{0};
// O soquete da última abertura deixada (só da linha de execução da fala):
// com tantas deixadas, só um servidor novo, noutro soquete, é tentado.
Soquete _soquete_da_ultima_deixada;

void _abrir(const std::shared_ptr<Abertura>& abertura) {
    SemSigpipe sem_sigpipe;
    char* erro = nullptr;
    SPDConnection* conexao = _speechd.abrir(NOME_CLIENTE, NOME_CONEXAO, nullptr, SPD_MODE_SINGLE, nullptr,
                                            SEM_INICIAR_SERVIDOR, &erro);
    std::free(erro);
    if (conexao && _viva(conexao)) {
        _limitar_esperas(conexao->socket);
        _speechd.definir_idioma(conexao, IDIOMA);
    }
    const bool perdida = conexao && !_viva(conexao);
    if (perdida) {
        _speechd.fechar(conexao);
        conexao = nullptr;
    }
    std::lock_guard<std::mutex> trava(abertura->trava);
    if (abertura->deixada) {
        if (conexao) _speechd.fechar(conexao);
        --_aberturas_deixadas;
        return;
    }
    abertura->conexao = conexao;
    abertura->perdida = perdida;
    abertura->pronta = true;
    abertura->voltou.notify_all();
}

enum class Conexao { pronta, sem_servidor, sem_resposta };

Conexao _conectar() {
    if (_speechd.conexao) return Conexao::pronta;
    const Soquete soquete = _soquete_do_servidor();
    if (!soquete.presente) return Conexao::sem_servidor;
    if (_aberturas_deixadas >= ABERTURAS_DEIXADAS_NO_MAXIMO && soquete == _soquete_da_ultima_deixada)
        return Conexao::sem_resposta;
    auto abertura = std::make_shared<Abertura>();
    try {
        plataforma::iniciar_linha_sem_sinais([abertura] { _abrir(abertura); });
    } catch (...) {
        return Conexao::sem_resposta;
    }
    std::unique_lock<std::mutex> trava(abertura->trava);
    if (!abertura->voltou.wait_for(trava, ESPERA_PELA_ABERTURA, [&] { return abertura->pronta; })) {
        abertura->deixada = true;
        ++_aberturas_deixadas;
        _soquete_da_ultima_deixada = soquete;
        return Conexao::sem_resposta;
    }
    if (!abertura->conexao) return abertura->perdida ? Conexao::sem_resposta : Conexao::sem_servidor;
    _speechd.conexao = abertura->conexao;
    return Conexao::pronta;
}

void _desconectar() {
    // Numa conexão de uma linha de execução só, o fechamento não espera pelo
    // servidor.
    if (_speechd.conexao) _speechd.fechar(_speechd.conexao);
    _speechd.conexao = nullptr;
}

bool _carregar_speechd() {
    void* biblioteca = plataforma::carregar_biblioteca_do_sistema(BIBLIOTECA_SPEECHD);
    if (!biblioteca) return false;
    Speechd funcoes;
    plataforma::obter_funcao(biblioteca, "spd_open2", funcoes.abrir);
    plataforma::obter_funcao(biblioteca, "spd_say", funcoes.dizer);
    plataforma::obter_funcao(biblioteca, "spd_close", funcoes.fechar);
    plataforma::obter_funcao(biblioteca, "spd_set_language", funcoes.definir_idioma);
    plataforma::obter_funcao(biblioteca, "spd_get_default_address", funcoes.endereco_padrao);
    plataforma::obter_funcao(biblioteca, "SPDConnectionAddress__free", funcoes.liberar_endereco);
    if (!funcoes.abrir || !funcoes.dizer || !funcoes.fechar || !funcoes.definir_idioma) {
        plataforma::liberar_biblioteca(biblioteca);
        return false;
    }
    _speechd = funcoes;
    return true;
}

class DriverSpeechd final : public DriverDeFala {
public:
    bool dizer(const std::string& texto) noexcept override {
        SemSigpipe sem_sigpipe;
        // Uma conexão perdida desde o último texto (um servidor reiniciado ou
        // que parou de responder): reconectar e tentar mais uma vez.
        for (int tentativa = 0; tentativa < 2; ++tentativa) {
            switch (_conectar()) {
                case Conexao::sem_servidor:
                    return true;
                case Conexao::sem_resposta:
                    return false;
                case Conexao::pronta:
                    break;
            }
            if (_speechd.dizer(_speechd.conexao, PRIORIDADE, texto.c_str()) >= 0) return true;
            // Um servidor que respondeu e recusou o texto não o aceitará de
            // novo.
            const bool respondeu = _viva(_speechd.conexao);
            _desconectar();
            if (respondeu) return true;
        }
        return false;
    }
};

}  // namespace

std::unique_ptr<DriverDeFala> abrir_driver_speechd() {
    if (!_carregar_speechd()) return nullptr;
    return std::make_unique<DriverSpeechd>();
}

}  // namespace lumiral
