// O mesmo em todo toolkit.
#include "ui/painel_janela.h"

#include <algorithm>

#include <wx/scrolwin.h>

#include "ui/contorno_desenhado.h"

namespace lumiral {
namespace {

/// Em DIPs.
constexpr int PASSO_ROLAGEM = 16;

int _dividir_para_cima(int valor, int divisor) { return valor <= 0 ? 0 : (valor + divisor - 1) / divisor; }

/// Em passos de `passo` pixels, a mais perto da `atual` que mostra inteiro o
/// trecho [`inicio`, `fim`) numa vista de `vista` pixels; de um trecho maior
/// que a vista, o começo.
int _posicao_que_mostra(int atual, int passo, int vista, int inicio, int fim) {
    const int maior = std::max(0, inicio) / passo;                 // o começo ainda à vista
    const int menor = _dividir_para_cima(fim - vista, passo);      // o fim já à vista
    if (menor > maior) return maior;
    return std::clamp(atual, menor, maior);
}

/// O mínimo para que `controle` fique inteiro à vista, anel de foco inclusive:
/// o mínimo a partir de onde a vista está, ou, `do_comeco`, a partir do começo
/// do conteúdo.
void _mostrar_controle(wxScrolledWindow& painel, const wxWindow& controle, bool do_comeco) {
    int passo_x = 0, passo_y = 0;
    painel.GetScrollPixelsPerUnit(&passo_x, &passo_y);
    if (passo_x <= 0 && passo_y <= 0) return;  // a rolagem ainda não foi ligada
    int atual_x = 0, atual_y = 0;
    painel.GetViewStart(&atual_x, &atual_y);
    const wxSize vista = painel.GetClientSize();
    // No conteúdo: a posição do controle na vista mais o que já rolou.
    wxRect contorno = contorno_desenhado(controle);
    contorno.Offset(painel.ScreenToClient(controle.GetScreenPosition()));
    contorno.Offset(atual_x * passo_x, atual_y * passo_y);
    const int de_x = do_comeco ? 0 : atual_x, de_y = do_comeco ? 0 : atual_y;
    const int x = passo_x > 0 ? _posicao_que_mostra(de_x, passo_x, vista.x, contorno.x, contorno.GetRight() + 1)
                              : atual_x;
    const int y = passo_y > 0 ? _posicao_que_mostra(de_y, passo_y, vista.y, contorno.y, contorno.GetBottom() + 1)
                              : atual_y;
    if (x != atual_x || y != atual_y) painel.Scroll(x, y);
}

/// Nulo com o foco fora do painel (numa caixa de mensagem, por exemplo).
const wxWindow* _foco_dentro(const wxWindow& painel) {
    const wxWindow* foco = wxWindow::FindFocus();
    for (const wxWindow* janela = foco; janela; janela = janela->GetParent()) {
        if (janela == &painel) return foco == &painel ? nullptr : foco;
        if (janela->IsTopLevel()) return nullptr;
    }
    return nullptr;
}

}  // namespace

wxWindow* criar_painel(wxWindow& pai) {
    auto* painel = new wxScrolledWindow(&pai, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                        wxVSCROLL | wxHSCROLL | wxTAB_TRAVERSAL);
    painel->ShowScrollbars(wxSHOW_SB_NEVER, wxSHOW_SB_NEVER);
    // Com o controle já à vista, a rolagem do próprio wxScrolledWindow não faz
    // nada; o evento segue para a navegação por Tab, que guarda o último
    // controle com o foco.
    painel->Bind(wxEVT_CHILD_FOCUS, [painel](wxChildFocusEvent& evento) {
        evento.Skip();
        if (const wxWindow* controle = evento.GetWindow(); controle && controle != painel)
            _mostrar_controle(*painel, *controle, false);
    });
    // Uma vista que encolhe não esconde o controle com o foco, e uma que
    // cresce não guarda a rolagem de quando era pequena (o controle à vista e,
    // do que vem antes dele, o mais que couber); mais tarde, quando a rolagem
    // já tem os limites da vista nova.
    painel->Bind(wxEVT_SIZE, [painel](wxSizeEvent& evento) {
        evento.Skip();
        painel->CallAfter([painel] {
            if (const wxWindow* controle = _foco_dentro(*painel)) _mostrar_controle(*painel, *controle, true);
        });
    });
    return painel;
}

void ativar_rolagem(wxWindow& painel) {
    auto& rolavel = static_cast<wxScrolledWindow&>(painel);
    const int passo = rolavel.FromDIP(PASSO_ROLAGEM);
    rolavel.SetScrollRate(passo, passo);
    rolavel.ShowScrollbars(wxSHOW_SB_DEFAULT, wxSHOW_SB_DEFAULT);
}

}  // namespace lumiral
