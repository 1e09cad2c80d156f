// Linux: o programa é empacotado para o Debian (e, portanto, para o Ubuntu),
// onde a libcurl é um pacote do sistema à parte.
#include "lookup/cliente_http.h"

namespace lumiral {

std::string texto_como_instalar_cliente_http() {
    return "Para instalá-la no Debian ou no Ubuntu, execute o comando sudo apt install libcurl4 em um terminal.";
}

}  // namespace lumiral
