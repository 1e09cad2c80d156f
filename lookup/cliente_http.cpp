/*
 * Keeps the first answer of preparar_curl in a function-local static that later calls reuse, and
 * joins the two sentences shown when libcurl is missing.
 */
#include "lookup/cliente_http.h"

#include "lookup/biblioteca_curl.h"

namespace lumiral {

bool cliente_http_disponivel() {
    static const bool disponivel = preparar_curl();
    return disponivel;
}

bool encerrar_cliente_http() { return encerrar_curl(); }

std::string texto_cliente_http_ausente() {
    return "A biblioteca HTTP (libcurl) não está instalada.";
}

std::string mensagem_cliente_http_ausente() {
    return texto_cliente_http_ausente() + " " + texto_como_instalar_cliente_http();
}

}  // namespace lumiral
