// Windows, where libcurl is built into lumiral.exe: missing, it means the
// program file itself is damaged or incomplete.
#include "lookup/cliente_http.h"

namespace lumiral {

std::string texto_como_instalar_cliente_http() {
    return "Ela faz parte do próprio programa: reinstale o Lumiral Acessível ou extraia de novo o arquivo zip "
           "em que ele veio.";
}

}  // namespace lumiral
