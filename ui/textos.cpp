/*
 * Wraps the lookup library's own messages into one startup notice.
 */
#include "ui/textos.h"

#include "lookup/cliente_http.h"

namespace lumiral {

std::string aviso_cliente_http_ausente() {
    // The literal's leading and trailing spaces are the only separators added here.
    return texto_cliente_http_ausente() +
           " A interface foi aberta normalmente, mas as consultas só funcionarão depois que ela for "
           "instalada. " +
           texto_como_instalar_cliente_http();
}

}  // namespace lumiral
