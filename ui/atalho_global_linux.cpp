// Linux: o wxGTK não tem teclas de atalho para o sistema todo; aqui F6 não
// faz nada.
#include "ui/atalho_global.h"

namespace lumiral {

void registrar_f6(wxWindow&, std::function<void()>) {}

}  // namespace lumiral
