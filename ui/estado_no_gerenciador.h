// O que o gerenciador de janelas diz da janela: em que direção a maximizou e
// se já informou a moldura que pôs em volta dela. Um gerenciador de janelas
// pode maximizá-la só na vertical (o KWin o faz com uma janela tão alta
// quanto a área de trabalho): nessa direção, o tamanho é dele, e um pedido de
// outro tamanho ele desfaz. Uma implementação pequena por plataforma:
// estado_no_gerenciador_linux.cpp (as propriedades da janela X) e
// estado_no_gerenciador_windows.cpp.
#pragma once

#include <functional>

class wxTopLevelWindow;

namespace lumiral {

struct EstadoNoGerenciador {
    bool maximizada_horizontal = false;
    bool maximizada_vertical = false;
    /// O gerenciador de janelas informou a moldura que pôs em volta da
    /// janela, ou não haverá moldura.
    bool moldura_informada = true;
    /// Essa moldura, em pixels da tela, onde o toolkit pode ainda não a
    /// contar no tamanho da janela: a largura das bordas da esquerda e da
    /// direita somadas, a altura da de cima e da de baixo (zero: a do
    /// toolkit).
    int moldura_largura = 0, moldura_altura = 0;
};

/// O estado de `janela` (maximizada ou em tela cheia: nas duas direções).
EstadoNoGerenciador estado_no_gerenciador(const wxTopLevelWindow& janela);

/// Enquanto existe, chama `mudou` na linha de execução da interface, de
/// dentro do tratamento do evento que trouxe a mudança (quem quiser mexer na
/// janela o adia), a cada mudança do estado de `janela` que o gerenciador de
/// janelas informa depois de ela aparecer. Não deve viver mais que a janela.
class AvisoEstadoNoGerenciador {
public:
    AvisoEstadoNoGerenciador(wxTopLevelWindow& janela, std::function<void()> mudou);
    ~AvisoEstadoNoGerenciador();
    AvisoEstadoNoGerenciador(const AvisoEstadoNoGerenciador&) = delete;
    AvisoEstadoNoGerenciador& operator=(const AvisoEstadoNoGerenciador&) = delete;

    /// O aviso, dado pela implementação de cada plataforma.
    void _avisar() const { _mudou(); }

private:
    wxTopLevelWindow& _janela;
    std::function<void()> _mudou;
};

}  // namespace lumiral
