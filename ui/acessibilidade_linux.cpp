#include "ui/acessibilidade.h"

#include <cstring>

#include <gtk/gtk.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "ui/texto_wx.h"

namespace lumiral {

void escrever_campo(wxTextCtrl& campo, std::string_view texto) {
    GtkWidget* controle = campo.GetHandle();
    if (!controle || !GTK_IS_ENTRY(controle)) {
        campo.SetValue(wx_texto(texto));
        return;
    }
    GtkEntry* entrada = GTK_ENTRY(controle);
    // Passa pelo wxString como o SetValue o receberia (um texto que não é UTF-8
    // fica vazio) e é limitado como o GTK o guarda: até o primeiro NUL.
    const wxString valor = wx_texto(texto);
    const wxScopedCharBuffer utf8 = valor.utf8_str();
    const std::size_t bytes = std::strlen(utf8.data());
    // O SetValue do toolkit levaria o cursor para o fim. Ninguém escuta o evento
    // de mudança de um campo do resultado.
    gtk_entry_set_text(entrada, utf8.data());
    PangoAttrList* atributos = pango_attr_list_new();
    // Um atributo que não muda nada (o fallback já vem ligado por padrão) e
    // serve só para limitar a sequência em bytes.
    PangoAttribute* sequencia = pango_attr_fallback_new(TRUE);
    sequencia->start_index = 0;
    sequencia->end_index = static_cast<guint>(bytes);
    pango_attr_list_insert(atributos, sequencia);
    gtk_entry_set_attributes(entrada, atributos);
    pango_attr_list_unref(atributos);
}

void manter_cursor_no_inicio(wxTextCtrl& campo) {
    campo.Bind(wxEVT_KILL_FOCUS, [&campo](wxFocusEvent& evento) {
        evento.Skip();
        GtkWidget* controle = campo.GetHandle();
        // O evento de cursor que isto gera vem de um campo que já não tem o
        // foco, e o leitor de telas o deixa passar.
        if (controle && GTK_IS_ENTRY(controle)) gtk_editable_set_position(GTK_EDITABLE(controle), 0);
    });
}

void marcar_barra_de_status(wxStaticText& status) {
    GtkWidget* controle = status.GetHandle();
    if (!controle) return;
    if (AtkObject* acessivel = gtk_widget_get_accessible(controle)) {
        atk_object_set_role(acessivel, ATK_ROLE_STATUSBAR);
    }
}

}  // namespace lumiral
