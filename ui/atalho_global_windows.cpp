// Windows: plain F6 as a system-wide hot key (RegisterHotKey), delivered to
// the window as wxEVT_HOTKEY whichever application is in front.
#include "ui/atalho_global.h"

#include <utility>

#include <wx/defs.h>
#include <wx/event.h>
#include <wx/window.h>

namespace lumiral {

void registrar_f6(wxWindow& janela, std::function<void()> ao_pressionar) {
    const wxWindowID identificador = wxWindow::NewControlId();
    // Another program may already hold F6; then F6 simply does nothing here.
    janela.RegisterHotKey(identificador, wxMOD_NONE, WXK_F6);
    janela.Bind(
        wxEVT_HOTKEY, [acao = std::move(ao_pressionar)](wxKeyEvent&) { acao(); }, identificador);
}

}  // namespace lumiral
