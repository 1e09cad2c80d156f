#include "lookup/biblioteca_curl.h"

#include "lookup/cliente_http.h"

namespace lumiral {

const FuncoesCurl* curl_pronta() {
    // A function-local static: decided exactly once, thread-safely.
    static const FuncoesCurl* const pronta = []() -> const FuncoesCurl* {
        const FuncoesCurl* curl = _abrir_biblioteca_curl();
        if (!curl) return nullptr;
        const CURLcode codigo = curl->global_init(CURL_GLOBAL_DEFAULT);
        const curl_version_info_data* info = curl->version_info(CURLVERSION_NOW);
        return _avaliar_cliente_http(codigo, info ? info->protocols : nullptr) ? curl : nullptr;
    }();
    return pronta;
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
