#include "lookup/biblioteca_curl.h"

#include <condition_variable>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>

#include "lookup/biblioteca_curl_interna.h"

namespace lumiral {

namespace {

// A inicialização da libcurl registra rotinas de saída (entre elas as do
// OpenSSL) que não podem rodar enquanto ela está pela metade em outra linha
// de execução: o fim do programa pergunta se ela ainda está em andamento
// (encerrar_curl) e proíbe qualquer uma depois dele.
struct EstadoInicializacao {
    std::mutex trava;
    std::condition_variable mudou;
    enum class Fase { parada, inicializando, decidida } fase = Fase::parada;
    bool encerrando = false;
    const FuncoesCurl* pronta = nullptr;
};

// Nunca destruído: uma linha de execução de inicialização ainda pode mexer
// nele enquanto o processo termina.
EstadoInicializacao& _estado() {
    static EstadoInicializacao* const estado = new EstadoInicializacao;
    return *estado;
}

const FuncoesCurl* _abrir_e_iniciar() {
    const FuncoesCurl* curl = _abrir_biblioteca_curl();
    if (!curl) return nullptr;
    const CURLcode codigo = curl->global_init(CURL_GLOBAL_DEFAULT);
    const curl_version_info_data* info = curl->version_info(CURLVERSION_NOW);
    return _avaliar_curl(codigo, info ? info->protocols : nullptr) ? curl : nullptr;
}

// A inicialização em si, depois que quem chama a marcou como em andamento.
void _inicializar() {
    const FuncoesCurl* curl = _abrir_e_iniciar();
    EstadoInicializacao& estado = _estado();
    const std::lock_guard<std::mutex> trava(estado.trava);
    estado.pronta = curl;
    estado.fase = EstadoInicializacao::Fase::decidida;
    estado.mudou.notify_all();
}

// Com a trava obtida e a inicialização não começada: começa-a numa linha de
// execução própria. False quando não foi possível criar a linha de execução;
// a inicialização continua por fazer.
bool _inicializar_em_fundo(EstadoInicializacao& estado) {
    estado.fase = EstadoInicializacao::Fase::inicializando;
    try {
        std::thread(&_inicializar).detach();
        return true;
    } catch (const std::system_error&) {
        estado.fase = EstadoInicializacao::Fase::parada;
        return false;
    }
}

}  // namespace

bool _avaliar_curl(int codigo_inicializacao, const char* const* protocolos) {
    if (codigo_inicializacao != CURLE_OK || protocolos == nullptr) return false;
    for (const char* const* p = protocolos; *p; ++p) {
        if (std::strcmp(*p, "http") == 0) return true;
    }
    return false;
}

bool preparar_curl() {
    static const bool preparada = [] {
        EstadoInicializacao& estado = _estado();
        if (!_abrir_biblioteca_curl()) {
            const std::lock_guard<std::mutex> trava(estado.trava);
            estado.fase = EstadoInicializacao::Fase::decidida;
            return false;
        }
        if (!_inicializacao_pode_travar()) return curl_pronta() != nullptr;
        // Sem linha de execução agora, a primeira consulta tenta de novo
        // (esperar_curl).
        const std::lock_guard<std::mutex> trava(estado.trava);
        if (estado.fase == EstadoInicializacao::Fase::parada && !estado.encerrando) _inicializar_em_fundo(estado);
        return true;
    }();
    return preparada;
}

const FuncoesCurl* curl_pronta() {
    EstadoInicializacao& estado = _estado();
    std::unique_lock<std::mutex> trava(estado.trava);
    if (estado.fase == EstadoInicializacao::Fase::parada) {
        // Uma consulta que começa enquanto o programa termina nunca é
        // mostrada: ela falha sem inicializar nada.
        if (estado.encerrando) return nullptr;
        estado.fase = EstadoInicializacao::Fase::inicializando;
        trava.unlock();
        _inicializar();
        trava.lock();
    }
    estado.mudou.wait(trava, [&] { return estado.fase == EstadoInicializacao::Fase::decidida; });
    return estado.pronta;
}

CurlAguardada esperar_curl(std::chrono::steady_clock::time_point prazo) {
    EstadoInicializacao& estado = _estado();
    std::unique_lock<std::mutex> trava(estado.trava);
    if (estado.fase == EstadoInicializacao::Fase::parada) {
        if (estado.encerrando) return {true, nullptr};
        if (!_inicializar_em_fundo(estado)) {
            // Nenhuma linha de execução disponível: esta inicializa, o único
            // caminho que resta.
            trava.unlock();
            return {true, curl_pronta()};
        }
    }
    const bool decidida = estado.mudou.wait_until(
        trava, prazo, [&] { return estado.fase == EstadoInicializacao::Fase::decidida; });
    return {decidida, decidida ? estado.pronta : nullptr};
}

bool encerrar_curl() {
    EstadoInicializacao& estado = _estado();
    const std::lock_guard<std::mutex> trava(estado.trava);
    estado.encerrando = true;
    return estado.fase != EstadoInicializacao::Fase::inicializando;
}

SessaoCurl::SessaoCurl(const FuncoesCurl& curl) : _funcoes(curl), _curl(curl.easy_init()) {}

SessaoCurl::~SessaoCurl() {
    if (_curl) _funcoes.easy_cleanup(_curl);
}

CURLcode SessaoCurl::definir(CURLoption opcao, long valor) const { return _funcoes.easy_setopt(_curl, opcao, valor); }

CURLcode SessaoCurl::definir(CURLoption opcao, const char* valor) const {
    return _funcoes.easy_setopt(_curl, opcao, valor);
}

CURLcode SessaoCurl::definir(CURLoption opcao, void* valor) const { return _funcoes.easy_setopt(_curl, opcao, valor); }

CURLcode SessaoCurl::definir(CURLoption opcao, curl_write_callback valor) const {
    return _funcoes.easy_setopt(_curl, opcao, valor);
}

CURLcode SessaoCurl::definir_tamanho(CURLoption opcao, curl_off_t valor) const {
    return _funcoes.easy_setopt(_curl, opcao, valor);
}

CURLcode SessaoCurl::executar() const { return _funcoes.easy_perform(_curl); }

long SessaoCurl::status_http() const {
    long status = 0;
    if (_funcoes.easy_getinfo(_curl, CURLINFO_RESPONSE_CODE, &status) != CURLE_OK) return 0;
    return status;
}

}  // namespace lumiral
