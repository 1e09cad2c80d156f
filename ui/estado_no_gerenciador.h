// Um gerenciador de janelas pode maximizar a janela só na vertical (o KWin, a
// uma janela tão alta quanto a área de trabalho): nessa direção o tamanho é
// dele, e um pedido de outro ele desfaz.
#pragma once

#include <functional>

class wxTopLevelWindow;

namespace lumiral {

struct EstadoNoGerenciador {
    bool maximizada_horizontal = false;
    bool maximizada_vertical = false;
    /// Ou não haverá moldura.
    bool moldura_informada = true;
    /// Em pixels da tela, as duas bordas somadas; o toolkit pode ainda não as
    /// contar no tamanho da janela. Zero: a do toolkit.
    int moldura_largura = 0, moldura_altura = 0;
};

/// O estado de `janela` (maximizada ou em tela cheia: nas duas direções).
EstadoNoGerenciador estado_no_gerenciador(const wxTopLevelWindow& janela);

/// Chama `mudou` de dentro do evento que trouxe a mudança: quem mexer na
/// janela o adia. Não deve viver mais que a janela.
class AvisoEstadoNoGerenciador {
public:
    AvisoEstadoNoGerenciador(wxTopLevelWindow& janela, std::function<void()> mudou);
    ~AvisoEstadoNoGerenciador();
    AvisoEstadoNoGerenciador(const AvisoEstadoNoGerenciador&) = delete;
    AvisoEstadoNoGerenciador& operator=(const AvisoEstadoNoGerenciador&) = delete;

    /// Para a implementação de cada plataforma.
    void _avisar() const { _mudou(); }

private:
    wxTopLevelWindow& _janela;
    std::function<void()> _mudou;
};

}  // namespace lumiral
