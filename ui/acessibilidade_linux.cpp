// GTK 3: a single-line wxTextCtrl is a GtkEntry and a wxStaticText a
// GtkLabel; both are reached through the control's handle.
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
    // Through wxString as SetValue would take it (text that is not UTF-8
    // becomes empty), and bounded as GTK stores it: up to a NUL.
    const wxString valor = wx_texto(texto);
    const wxScopedCharBuffer utf8 = valor.utf8_str();
    const std::size_t bytes = std::strlen(utf8.data());
    // Replaces the text at offset 0 and leaves the cursor where it was (the
    // toolkit's own SetValue moves it to the end). Nobody listens for the
    // change event of a result field.
    gtk_entry_set_text(entrada, utf8.data());
    PangoAttrList* atributos = pango_attr_list_new();
    // A no-op attribute (fallback is on by default) whose only job is to
    // bound the run by bytes.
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
        // The caret event that this makes comes from a field that no longer
        // has the focus, and the screen reader lets it pass.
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
