// Windows, onde a libcurl vem embutida em lumiral.exe: se ela falta, é o
// próprio arquivo do programa que está danificado ou incompleto.
#include "lookup/cliente_http.h"

namespace lumiral {

std::string texto_como_instalar_cliente_http() {
    return "Ela faz parte do próprio programa: reinstale o Lumiral Acessível ou extraia de novo o arquivo zip "
           "em que ele veio.";
}

}  // namespace lumiral
