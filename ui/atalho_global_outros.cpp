// Platforms whose toolkit port has no system-wide hot keys.
#include "ui/atalho_global.h"

namespace lumiral {

void registrar_f6(wxWindow&, std::function<void()>) {}

}  // namespace lumiral
