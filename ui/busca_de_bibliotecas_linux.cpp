// Linux: o carregador nunca procura na pasta do programa, então não há nada a
// restringir.
#include "ui/busca_de_bibliotecas.h"

namespace lumiral {

void restringir_busca_de_bibliotecas() {}

}  // namespace lumiral
