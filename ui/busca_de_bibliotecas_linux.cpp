// Linux: the loader never looks in the program's folder, so there is nothing
// to restrict.
#include "ui/busca_de_bibliotecas.h"

namespace lumiral {

void restringir_busca_de_bibliotecas() {}

}  // namespace lumiral
