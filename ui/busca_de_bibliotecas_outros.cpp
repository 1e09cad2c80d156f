// Platforms whose loader does not look in the program's folder.
#include "ui/busca_de_bibliotecas.h"

namespace lumiral {

void restringir_busca_de_bibliotecas() {}

}  // namespace lumiral
