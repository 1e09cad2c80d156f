// Platforms other than Windows: a plain panel.
#include "ui/painel_janela.h"

#include <wx/panel.h>

namespace lumiral {

wxWindow* criar_painel(wxWindow& janela) { return new wxPanel(&janela); }

void ativar_rolagem(wxWindow&) {}

}  // namespace lumiral
