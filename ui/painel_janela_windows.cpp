// Windows: the panel scrolls vertically, only where it must.
#include "ui/painel_janela.h"

#include <wx/scrolwin.h>

namespace lumiral {
namespace {

/// Vertical scroll step, in DIPs.
constexpr int PASSO_ROLAGEM = 16;

}  // namespace

wxWindow* criar_painel(wxWindow& janela) {
    auto* painel =
        new wxScrolledWindow(&janela, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL | wxTAB_TRAVERSAL);
    painel->ShowScrollbars(wxSHOW_SB_NEVER, wxSHOW_SB_NEVER);
    return painel;
}

void ativar_rolagem(wxWindow& painel) {
    auto& rolavel = static_cast<wxScrolledWindow&>(painel);
    rolavel.SetScrollRate(0, rolavel.FromDIP(PASSO_ROLAGEM));
    rolavel.ShowScrollbars(wxSHOW_SB_NEVER, wxSHOW_SB_DEFAULT);
}

}  // namespace lumiral
