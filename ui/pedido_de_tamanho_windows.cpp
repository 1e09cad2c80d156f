// Windows: SetClientSize já muda a janela na hora (SetWindowPos).
#include "ui/pedido_de_tamanho.h"

namespace lumiral {

void enviar_pedido_de_tamanho(wxTopLevelWindow&) {}

}  // namespace lumiral
