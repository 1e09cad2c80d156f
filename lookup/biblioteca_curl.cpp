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
// de execução: o fim do programa espera por algum tempo uma carga em
// andamento (encerrar_curl) e proíbe qualquer carga depois dele.
struct EstadoCarga {
    std::mutex trava;
    std::condition_variable mudou;
    enum class Fase { parada, carregando, decidida } fase = Fase::parada;
    bool encerrando = false;
    const FuncoesCurl* pronta = nullptr;
};

// Nunca destruído: uma linha de execução de carga ainda pode mexer nele
// enquanto o processo termina.
EstadoCarga& _estado() {
    static EstadoCarga* const estado = new EstadoCarga;
    return *estado;
}

const FuncoesCurl* _abrir_e_iniciar() {
    const FuncoesCurl* curl = _abrir_biblioteca_curl();
    if (!curl) return nullptr;
    const CURLcode codigo = curl->global_init(CURL_GLOBAL_DEFAULT);
    const curl_version_info_data* info = curl->version_info(CURLVERSION_NOW);
    return _avaliar_curl(codigo, info ? info->protocols : nullptr) ? curl : nullptr;
}

// A carga em si, depois que quem chama a marcou como em andamento.
void _carregar() {
    const FuncoesCurl* curl = _abrir_e_iniciar();
    EstadoCarga& estado = _estado();
    const std::lock_guard<std::mutex> trava(estado.trava);
    estado.pronta = curl;
    estado.fase = EstadoCarga::Fase::decidida;
    estado.mudou.notify_all();
}

// Com a trava obtida e a carga não iniciada: inicia-a numa linha de execução
// própria. False quando não foi possível criar a linha de execução; a carga
// continua por fazer.
bool _carregar_em_fundo(EstadoCarga& estado) {
    estado.fase = EstadoCarga::Fase::carregando;
    try {
        std::thread(&_carregar).detach();
        return true;
    } catch (const std::system_error&) {
        estado.fase = EstadoCarga::Fase::parada;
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

const FuncoesCurl* curl_pronta() {
    EstadoCarga& estado = _estado();
    std::unique_lock<std::mutex> trava(estado.trava);
    if (estado.fase == EstadoCarga::Fase::parada) {
        // Uma consulta que começa enquanto o programa termina nunca é
        // mostrada: ela falha sem carregar nada.
        if (estado.encerrando) return nullptr;
        estado.fase = EstadoCarga::Fase::carregando;
        trava.unlock();
        _carregar();
        trava.lock();
    }
    estado.mudou.wait(trava, [&] { return estado.fase == EstadoCarga::Fase::decidida; });
    return estado.pronta;
}

void carregar_curl_em_segundo_plano() {
    EstadoCarga& estado = _estado();
    const std::lock_guard<std::mutex> trava(estado.trava);
    if (estado.fase == EstadoCarga::Fase::parada && !estado.encerrando) _carregar_em_fundo(estado);
}

CurlAguardada esperar_curl(std::chrono::steady_clock::time_point prazo) {
    EstadoCarga& estado = _estado();
    std::unique_lock<std::mutex> trava(estado.trava);
    if (estado.fase == EstadoCarga::Fase::parada) {
        if (estado.encerrando) return {true, nullptr};
        if (!_carregar_em_fundo(estado)) {
            // Nenhuma linha de execução disponível: esta carrega, o único
            // caminho que resta.
            trava.unlock();
            return {true, curl_pronta()};
        }
    }
    const bool decidida =
        estado.mudou.wait_until(trava, prazo, [&] { return estado.fase == EstadoCarga::Fase::decidida; });
    return {decidida, decidida ? estado.pronta : nullptr};
}

bool encerrar_curl(std::chrono::milliseconds limite) {
    EstadoCarga& estado = _estado();
    std::unique_lock<std::mutex> trava(estado.trava);
    estado.encerrando = true;
    return estado.mudou.wait_for(trava, limite, [&] { return estado.fase != EstadoCarga::Fase::carregando; });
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
