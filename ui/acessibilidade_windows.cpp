/*
 * Fills fields through the toolkit alone; the other two functions do nothing.
 */
#include "ui/acessibilidade.h"

#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "ui/texto_wx.h"

namespace lumiral {

// SetValue also sends wxEVT_TEXT, so handlers bound to it run.
void escrever_campo(wxTextCtrl& campo, std::string_view texto) { campo.SetValue(wx_texto(texto)); }

void manter_cursor_no_inicio(wxTextCtrl&) {}

void marcar_barra_de_status(wxStaticText&) {}

}  // namespace lumiral
