// O wxGTK não tem teclas de atalho para o sistema todo.
#include "ui/atalho_global.h"

namespace lumiral {

void registrar_f6(wxWindow&, std::function<void()>) {}

}  // namespace lumiral
