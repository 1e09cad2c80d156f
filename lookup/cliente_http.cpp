#include "lookup/cliente_http.h"

#include <cstring>

#include <curl/curl.h>

#include "lookup/biblioteca_curl.h"

namespace lumiral {

bool _avaliar_cliente_http(int codigo_inicializacao, const char* const* protocolos) {
    if (codigo_inicializacao != CURLE_OK || protocolos == nullptr) return false;
    for (const char* const* p = protocolos; *p; ++p) {
        if (std::strcmp(*p, "http") == 0) return true;
    }
    return false;
}

bool cliente_http_disponivel() {
    // A function-local static: initialised exactly once, thread-safely.
    static const bool disponivel = _biblioteca_curl_presente();
    return disponivel;
}

void carregar_cliente_http() {
    if (cliente_http_disponivel()) carregar_curl_em_segundo_plano();
}

std::string texto_cliente_http_ausente() {
    return "A biblioteca HTTP (libcurl) não está instalada.";
}

std::string mensagem_cliente_http_ausente() {
    return texto_cliente_http_ausente() + " " + texto_como_instalar_cliente_http();
}

}  // namespace lumiral
