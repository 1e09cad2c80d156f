// Windows: plain F6 as a system-wide hot key (RegisterHotKey), delivered to
// the window as wxEVT_HOTKEY whichever application is in front.
#include "ui/atalho_global.h"

#include <utility>

#include <wx/defs.h>
#include <wx/event.h>
#include <wx/window.h>

namespace lumiral {
namespace {

/// Applications register hot keys under identifiers 0x0000 to 0xBFFF (the
/// rest belongs to shared libraries); identifiers are the window's own, so
/// any one in that range serves.
constexpr int IDENTIFICADOR_F6 = 0x0F06;

}  // namespace

void registrar_f6(wxWindow& janela, std::function<void()> ao_pressionar) {
    // Another program may already hold F6; then F6 simply does nothing here.
    janela.RegisterHotKey(IDENTIFICADOR_F6, wxMOD_NONE, WXK_F6);
    janela.Bind(
        wxEVT_HOTKEY, [acao = std::move(ao_pressionar)](wxKeyEvent&) { acao(); }, IDENTIFICADOR_F6);
}

}  // namespace lumiral
