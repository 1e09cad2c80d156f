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
    // Na fila da própria janela, apagada junto com ela. Uma janela de primeiro
    // nível fechada pode existir até o próximo momento ocioso: daí a conferência.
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
