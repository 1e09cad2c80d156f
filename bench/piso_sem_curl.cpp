/*
 * Gives preparar_piso an empty body, so this floor adds no work.
 */
#include "bench/piso.h"

namespace lumiral::desempenho {

void preparar_piso() {}

}  // namespace lumiral::desempenho
