// O que o programa carrega antes da janela, como ele carrega: a libcurl pelo
// soname, inicializada numa linha de execução própria, e a libspeechd.
#include <dlfcn.h>

#include <cstring>
#include <initializer_list>
#include <thread>

#include <curl/curl.h>

#include "bench/piso.h"

namespace lumiral::desempenho {

namespace {

// Guardado, para que o compilador não elimine a verificação.
volatile bool _http_disponivel = false;

void _abrir_curl() {
    void* curl = dlopen(LUMIRAL_LIBCURL_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (!curl) return;
    for (const char* nome : {"curl_easy_init", "curl_easy_setopt", "curl_easy_perform", "curl_easy_getinfo",
                             "curl_easy_cleanup"}) {
        if (!dlsym(curl, nome)) return;
    }
    const auto iniciar = reinterpret_cast<CURLcode (*)(long)>(dlsym(curl, "curl_global_init"));
    const auto versao = reinterpret_cast<curl_version_info_data* (*)(CURLversion)>(dlsym(curl, "curl_version_info"));
    if (!iniciar || !versao) return;
    std::thread([iniciar, versao] {
        if (iniciar(CURL_GLOBAL_DEFAULT) != CURLE_OK) return;
        const curl_version_info_data* info = versao(CURLVERSION_NOW);
        if (!info || !info->protocols) return;
        for (const char* const* p = info->protocols; *p; ++p) {
            if (std::strcmp(*p, "http") == 0) _http_disponivel = true;
        }
    }).detach();
}

}  // namespace

void preparar_piso() {
    _abrir_curl();
    dlopen("libspeechd.so.2", RTLD_NOW | RTLD_LOCAL);
}

}  // namespace lumiral::desempenho
