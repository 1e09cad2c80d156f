#include "ui/canal_desfecho.h"

#include <wx/app.h>
#include <wx/window.h>

namespace lumiral {

CanalDesfecho::CanalDesfecho(wxWindow& janela) : _janela(&janela) {}

void CanalDesfecho::enviar(std::function<void()> chamada) {
    const std::lock_guard<std::mutex> guarda(_trava);
    if (!_janela) return;
    wxWindow* janela = _janela;
    // Queued on the window itself: events still pending when it is destroyed
    // are deleted with it. A closed top-level window may linger until the
    // next idle time, so the call checks that it is not on its way out.
    janela->CallAfter([janela, chamada = std::move(chamada)] {
        if (janela->IsBeingDeleted() || (wxTheApp && wxTheApp->IsScheduledForDestruction(janela))) return;
        chamada();
    });
}

void CanalDesfecho::fechar() {
    const std::lock_guard<std::mutex> guarda(_trava);
    _janela = nullptr;
}

}  // namespace lumiral
