// Platforms whose screen readers are reached only through their own library.
#include "speech/fala_sistema.h"

namespace lumiral {

void falar_pelo_sistema(std::string_view) {}

bool _esperar_fala_do_sistema(std::chrono::milliseconds) { return true; }

}  // namespace lumiral
