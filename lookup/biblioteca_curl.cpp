#include "lookup/biblioteca_curl.h"

#include <mutex>

#include "lookup/cliente_http.h"

namespace lumiral {

namespace {

// Held while libcurl is opened and initialised. Its initialisation registers
// exit handlers (OpenSSL's among them) that must not run while it is half
// done on a worker: the end of the program takes this lock too
// (encerrar_cliente_http) and forbids any load after it.
std::mutex _carga;
bool _decidida = false;
bool _encerrando = false;
const FuncoesCurl* _pronta = nullptr;

const FuncoesCurl* _abrir_e_iniciar() {
    const FuncoesCurl* curl = _abrir_biblioteca_curl();
    if (!curl) return nullptr;
    const CURLcode codigo = curl->global_init(CURL_GLOBAL_DEFAULT);
    const curl_version_info_data* info = curl->version_info(CURLVERSION_NOW);
    return _avaliar_cliente_http(codigo, info ? info->protocols : nullptr) ? curl : nullptr;
}

}  // namespace

const FuncoesCurl* curl_pronta() {
    const std::lock_guard<std::mutex> trava(_carga);
    if (!_decidida) {
        // A lookup that starts while the program ends is never shown: it
        // fails without loading anything.
        if (_encerrando) return nullptr;
        _pronta = _abrir_e_iniciar();
        _decidida = true;
    }
    return _pronta;
}

void encerrar_cliente_http() {
    const std::lock_guard<std::mutex> trava(_carga);
    _encerrando = true;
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
