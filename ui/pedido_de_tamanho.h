// No GTK, um pedido de tamanho espera pelo próximo quadro; um pedido de lugar
// feito antes vai na hora, e o GTK toma a resposta a ele, com o tamanho
// antigo, pela do pedido novo, que se perde.
#pragma once

class wxTopLevelWindow;

namespace lumiral {

/// Manda já o tamanho pedido com SetClientSize, antes de um pedido de lugar.
void enviar_pedido_de_tamanho(wxTopLevelWindow& janela);

}  // namespace lumiral
