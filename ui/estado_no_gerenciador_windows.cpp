// Windows: a janela é maximizada nas duas direções juntas, e a moldura é
// conhecida desde que a janela existe.
#include "ui/estado_no_gerenciador.h"

#include <wx/toplevel.h>

namespace lumiral {

EstadoNoGerenciador estado_no_gerenciador(const wxTopLevelWindow& janela) {
    const bool inteira = janela.IsMaximized() || janela.IsFullScreen();
    return {inteira, inteira, true};
}

}  // namespace lumiral
