// Linux: wxGTK has no system-wide hot keys; F6 does nothing here.
#include "ui/atalho_global.h"

namespace lumiral {

void registrar_f6(wxWindow&, std::function<void()>) {}

}  // namespace lumiral
