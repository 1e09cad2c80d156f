// O carregador do Linux nunca procura na pasta do programa.
#include "ui/busca_de_bibliotecas.h"

namespace lumiral {

void restringir_busca_de_bibliotecas() {}

}  // namespace lumiral
