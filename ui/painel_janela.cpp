// O painel que rola, só onde precisa (igual em todo toolkit).
#include "ui/painel_janela.h"

#include <wx/scrolwin.h>

namespace lumiral {
namespace {

/// Passo da rolagem, em DIPs.
constexpr int PASSO_ROLAGEM = 16;

}  // namespace

wxWindow* criar_painel(wxWindow& pai) {
    auto* painel = new wxScrolledWindow(&pai, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                        wxVSCROLL | wxHSCROLL | wxTAB_TRAVERSAL);
    painel->ShowScrollbars(wxSHOW_SB_NEVER, wxSHOW_SB_NEVER);
    return painel;
}

void ativar_rolagem(wxWindow& painel) {
    auto& rolavel = static_cast<wxScrolledWindow&>(painel);
    const int passo = rolavel.FromDIP(PASSO_ROLAGEM);
    rolavel.SetScrollRate(passo, passo);
    rolavel.ShowScrollbars(wxSHOW_SB_DEFAULT, wxSHOW_SB_DEFAULT);
}

}  // namespace lumiral
