// Linux: the program is packaged for Debian (and so for Ubuntu), where
// libcurl is a system package of its own.
#include "lookup/cliente_http.h"

namespace lumiral {

std::string texto_como_instalar_cliente_http() {
    return "Para instalá-la no Debian ou no Ubuntu, execute o comando sudo apt install libcurl4 em um terminal.";
}

}  // namespace lumiral
