// Faz o papel de uma libcurl.so.4 instalada mas que não consegue servir:
// encontrada pelo carregador antes da de verdade (LD_LIBRARY_PATH), ela falha
// a sua inicialização global, ou, compilada com LUMIRAL_CURL_INCOMPLETA, não
// tem curl_easy_perform, ou, compilada com LUMIRAL_CURL_BLOQUEADA, nunca
// retorna da sua inicialização global (como uma de verdade faz enquanto a sua
// biblioteca TLS lê um arquivo de configuração que nunca termina). Nada aqui
// chega a uma rede.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

#ifdef LUMIRAL_CURL_BLOQUEADA
#include <unistd.h>
#endif

extern "C" {

CURLcode curl_global_init(long) {
#ifdef LUMIRAL_CURL_BLOQUEADA
    for (;;) pause();
#else
    return CURLE_FAILED_INIT;
#endif
}

curl_version_info_data* curl_version_info(CURLversion) { return nullptr; }

CURL* curl_easy_init() { return nullptr; }

CURLcode curl_easy_setopt(CURL*, CURLoption, ...) { return CURLE_FAILED_INIT; }

#ifndef LUMIRAL_CURL_INCOMPLETA
CURLcode curl_easy_perform(CURL*) { return CURLE_FAILED_INIT; }
#endif

CURLcode curl_easy_getinfo(CURL*, CURLINFO, ...) { return CURLE_FAILED_INIT; }

void curl_easy_cleanup(CURL*) {}

}  // extern "C"
