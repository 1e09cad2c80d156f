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
    // Posta na fila da própria janela: os eventos ainda pendentes quando ela é
    // destruída são apagados junto com ela. Uma janela de primeiro nível
    // fechada pode continuar existindo até o próximo momento ocioso, por isso
    // a chamada confere que ela não está de saída.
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
