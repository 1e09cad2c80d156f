// O que o gerenciador de janelas diz da janela: em que direção a maximizou e
// se já informou a moldura que pôs em volta dela. Um gerenciador de janelas
// pode maximizá-la só na vertical (o KWin o faz com uma janela tão alta
// quanto a área de trabalho): nessa direção, o tamanho é dele, e um pedido de
// outro tamanho ele desfaz. Uma implementação pequena por plataforma:
// estado_no_gerenciador_linux.cpp (as propriedades da janela X) e
// estado_no_gerenciador_windows.cpp.
#pragma once

class wxTopLevelWindow;

namespace lumiral {

struct EstadoNoGerenciador {
    bool maximizada_horizontal = false;
    bool maximizada_vertical = false;
    /// A moldura que o toolkit dá (tamanho menos área cliente) é a que o
    /// gerenciador de janelas pôs, ou não haverá outra.
    bool moldura_informada = true;
};

/// O estado de `janela` (maximizada ou em tela cheia: nas duas direções).
EstadoNoGerenciador estado_no_gerenciador(const wxTopLevelWindow& janela);

}  // namespace lumiral
