// Windows: a janela é maximizada nas duas direções juntas, e o tamanho da
// janela conta a moldura desde que ela existe.
#include "ui/estado_no_gerenciador.h"

#include <utility>

#include <wx/toplevel.h>

namespace lumiral {

EstadoNoGerenciador estado_no_gerenciador(const wxTopLevelWindow& janela) {
    const bool inteira = janela.IsMaximized() || janela.IsFullScreen();
    return {inteira, inteira, true, 0, 0};
}

// O tamanho da janela já muda com o estado dela: os eventos de tamanho bastam.
AvisoEstadoNoGerenciador::AvisoEstadoNoGerenciador(wxTopLevelWindow& janela, std::function<void()> mudou)
    : _janela(janela), _mudou(std::move(mudou)) {}

AvisoEstadoNoGerenciador::~AvisoEstadoNoGerenciador() = default;

}  // namespace lumiral
