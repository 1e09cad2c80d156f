// GTK 3: o mnemônico de um botão só o aperta 250 ms depois da tecla, e nesse
// tempo o botão toma o teclado: o que se digita logo depois (o próximo
// endereço, depois de Alt+L) se perde, e um fechamento da janela logo depois
// de Alt+C chega antes da cópia. A tecla passa primeiro pelo controle com o
// foco, onde o wxWidgets dá à janela de primeiro nível o wxEVT_CHAR_HOOK, e só
// depois pelos mnemônicos da janela do GTK; atendida ali, ela não chega a eles.
#include "ui/botoes_na_tecla.h"

#include <vector>

#include <wx/button.h>
#include <wx/event.h>

namespace lumiral {
namespace {

/// A letra que o rótulo marca com '&', em maiúscula; 0 quando não há.
wxChar _letra_do_rotulo(const wxButton& botao) {
    wxString texto;
    const int posicao = wxControl::FindAccelIndex(botao.GetLabel(), &texto);
    return posicao < 0 ? wxChar(0) : wxChar(wxToupper(texto[static_cast<size_t>(posicao)]));
}

}  // namespace

void apertar_na_tecla(wxWindow& janela, std::initializer_list<wxButton*> botoes) {
    janela.Bind(wxEVT_CHAR_HOOK, [botoes = std::vector<wxButton*>(botoes)](wxKeyEvent& evento) {
        const wxChar tecla = wxChar(wxToupper(evento.GetUnicodeKey()));
        if (evento.GetModifiers() == wxMOD_ALT && tecla != WXK_NONE) {
            for (wxButton* botao : botoes) {
                if (_letra_do_rotulo(*botao) != tecla) continue;
                // Desligado (durante uma consulta) ou escondido: o toolkit
                // também não o aperta.
                if (!botao->IsEnabled() || !botao->IsShownOnScreen()) break;
                wxCommandEvent clique(wxEVT_BUTTON, botao->GetId());
                clique.SetEventObject(botao);
                botao->ProcessWindowEvent(clique);
                return;
            }
        }
        evento.Skip();
    });
}

}  // namespace lumiral
