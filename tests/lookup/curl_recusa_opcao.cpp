// Faz o papel de uma libcurl.so.4 que recusa uma opção, como uma libcurl mais
// antiga recusa uma que não conhece: encontrada pelo carregador antes da de
// verdade (LD_LIBRARY_PATH), ela passa cada chamada à biblioteca de verdade
// (aberta pelo caminho completo, LUMIRAL_LIBCURL_CAMINHO, junto com esta),
// menos o curl_easy_setopt da opção cujo número está em
// LUMIRAL_TESTE_OPCAO_RECUSADA, que ela responde com CURLE_UNKNOWN_OPTION sem
// repassar. Sem essa variável, ela é a libcurl de verdade.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>
#include <dlfcn.h>

#include <cstdarg>
#include <cstdlib>
#include <cstring>

namespace {

// Aberta junto com esta, como as dependências de uma libcurl de verdade: nada
// é carregado depois.
void* const _biblioteca_real = dlopen(LUMIRAL_LIBCURL_CAMINHO, RTLD_NOW | RTLD_LOCAL);

void* _real() { return _biblioteca_real; }

template <typename Funcao>
Funcao _funcao(const char* nome) {
    void* biblioteca = _real();
    return biblioteca ? reinterpret_cast<Funcao>(dlsym(biblioteca, nome)) : nullptr;
}

bool _recusada(CURLoption opcao) {
    const char* valor = std::getenv("LUMIRAL_TESTE_OPCAO_RECUSADA");
    return valor && *valor && std::strtol(valor, nullptr, 10) == static_cast<long>(opcao);
}

}  // namespace

extern "C" {

CURLcode curl_global_init(long flags) {
    const auto real = _funcao<CURLcode (*)(long)>("curl_global_init");
    return real ? real(flags) : CURLE_FAILED_INIT;
}

curl_version_info_data* curl_version_info(CURLversion versao) {
    const auto real = _funcao<curl_version_info_data* (*)(CURLversion)>("curl_version_info");
    return real ? real(versao) : nullptr;
}

CURL* curl_easy_init() {
    const auto real = _funcao<CURL* (*)()>("curl_easy_init");
    return real ? real() : nullptr;
}

// Cada argumento repassado com o tipo que a libcurl lê para a faixa da sua
// opção: long, ponteiro de objeto, ponteiro de função, curl_off_t.
CURLcode curl_easy_setopt(CURL* curl, CURLoption opcao, ...) {
    if (_recusada(opcao)) return CURLE_UNKNOWN_OPTION;
    const auto real = _funcao<CURLcode (*)(CURL*, CURLoption, ...)>("curl_easy_setopt");
    if (!real) return CURLE_FAILED_INIT;
    va_list argumentos;
    va_start(argumentos, opcao);
    CURLcode codigo;
    if (opcao < CURLOPTTYPE_OBJECTPOINT) {
        codigo = real(curl, opcao, va_arg(argumentos, long));
    } else if (opcao < CURLOPTTYPE_FUNCTIONPOINT) {
        codigo = real(curl, opcao, va_arg(argumentos, void*));
    } else if (opcao < CURLOPTTYPE_OFF_T) {
        codigo = real(curl, opcao, va_arg(argumentos, void (*)()));
    } else {
        codigo = real(curl, opcao, va_arg(argumentos, curl_off_t));
    }
    va_end(argumentos);
    return codigo;
}

CURLcode curl_easy_perform(CURL* curl) {
    const auto real = _funcao<CURLcode (*)(CURL*)>("curl_easy_perform");
    return real ? real(curl) : CURLE_FAILED_INIT;
}

CURLcode curl_easy_getinfo(CURL* curl, CURLINFO informacao, ...) {
    const auto real = _funcao<CURLcode (*)(CURL*, CURLINFO, ...)>("curl_easy_getinfo");
    if (!real) return CURLE_FAILED_INIT;
    va_list argumentos;
    va_start(argumentos, informacao);
    const CURLcode codigo = real(curl, informacao, va_arg(argumentos, void*));
    va_end(argumentos);
    return codigo;
}

void curl_easy_cleanup(CURL* curl) {
    if (const auto real = _funcao<void (*)(CURL*)>("curl_easy_cleanup")) real(curl);
}

}  // extern "C"
