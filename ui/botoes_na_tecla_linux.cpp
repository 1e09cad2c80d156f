// O mnemônico do GTK 3 só aperta o botão 250 ms depois da tecla, e nesse tempo
// o botão toma o teclado: o que se digita logo depois de Alt+L se perde, e um
// fechamento logo depois de Alt+C chega antes da cópia. O wxEVT_CHAR_HOOK vem
// antes dos mnemônicos da janela do GTK; atendida ali, a tecla não chega a eles.
#include "ui/botoes_na_tecla.h"

#include <vector>

#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/event.h>

namespace lumiral {
namespace {

/// A regra do GTK, que o wxWidgets não dá inteira (ele não conta o Super).
bool _so_o_modificador_dos_mnemonicos(wxWindow& janela) {
    GdkModifierType estado;
    if (!gtk_get_current_event_state(&estado)) return false;
    GtkWidget* widget = janela.GetHandle();
    const GdkModifierType modificador =
        widget && GTK_IS_WINDOW(widget) ? gtk_window_get_mnemonic_modifier(GTK_WINDOW(widget)) : GDK_MOD1_MASK;
    return (estado & gtk_accelerator_get_default_mod_mask()) == modificador;
}

wxChar _letra_do_rotulo(const wxButton& botao) {
    wxString texto;
    const int posicao = wxControl::FindAccelIndex(botao.GetLabel(), &texto);
    return posicao < 0 ? wxChar(0) : wxChar(wxToupper(texto[static_cast<size_t>(posicao)]));
}

}  // namespace

void apertar_na_tecla(wxWindow& janela, std::initializer_list<wxButton*> botoes) {
    janela.Bind(wxEVT_CHAR_HOOK, [&janela, botoes = std::vector<wxButton*>(botoes)](wxKeyEvent& evento) {
        const wxChar tecla = wxChar(wxToupper(evento.GetUnicodeKey()));
        if (tecla != WXK_NONE && _so_o_modificador_dos_mnemonicos(janela)) {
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
