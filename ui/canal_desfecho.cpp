#include "ui/canal_desfecho.h"

#include <wx/app.h>
#include <wx/window.h>

namespace lumiral {

CanalDesfecho::CanalDesfecho(wxWindow& janela, std::function<void(const Desfecho&)> receber)
    : _janela(&janela), _receber(std::move(receber)) {}

void CanalDesfecho::enviar(Desfecho desfecho) {
    const std::lock_guard<std::mutex> guarda(_trava);
    if (!_janela) return;
    wxWindow* janela = _janela;
    // Queued on the window itself: events still pending when it is destroyed
    // are deleted with it. A closed top-level window may linger until the
    // next idle time, so the call checks that it is not on its way out.
    janela->CallAfter([janela, receber = _receber, desfecho = std::move(desfecho)] {
        if (janela->IsBeingDeleted() || (wxTheApp && wxTheApp->IsScheduledForDestruction(janela))) return;
        receber(desfecho);
    });
}

void CanalDesfecho::fechar() {
    const std::lock_guard<std::mutex> guarda(_trava);
    _janela = nullptr;
}

}  // namespace lumiral
