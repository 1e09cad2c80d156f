// Um pedido de tamanho da janela que vai ao gerenciador de janelas na hora.
// No GTK, ele espera pelo próximo quadro, e um pedido de lugar feito antes
// disso, que vai na hora, chega ao gerenciador de janelas primeiro: a resposta
// a ele traz o tamanho antigo, e o GTK a toma pela resposta ao pedido do
// tamanho novo, que se perde. Uma implementação pequena por plataforma:
// pedido_de_tamanho_linux.cpp e pedido_de_tamanho_windows.cpp (no Windows, o
// pedido já vai na hora).
#pragma once

class wxTopLevelWindow;

namespace lumiral {

/// Manda agora ao gerenciador de janelas o tamanho que `janela` acabou de
/// pedir (SetClientSize), antes de um pedido de lugar.
void enviar_pedido_de_tamanho(wxTopLevelWindow& janela);

}  // namespace lumiral
