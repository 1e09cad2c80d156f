// Pergunta a uma janela, como um gerenciador de janelas pergunta, se a linha de
// execução da interface dela ainda trata eventos: uma mensagem de cliente
// _NET_WM_PING, que o toolkit responde a partir do seu laço de eventos
// devolvendo-a à janela raiz. Só precisa da Xlib.
#pragma once

#include <X11/Xlib.h>

namespace lumiral::teste {

/// Os pings de uma conexão com a tela X. Não muda o tratador de erros da Xlib:
/// o erro de um ping a uma janela que já não existe vai ao tratador que quem
/// chama escolheu.
class PingX {
public:
    /// Acrescenta SubstructureNotifyMask aos eventos que `tela` já pede da
    /// janela raiz, sem tirar nenhum, porque a resposta chega por ali.
    explicit PingX(Display* tela);

    /// Manda a `janela` um _NET_WM_PING e espera a resposta dele; devolve a ida
    /// e volta em milissegundos (do envio até a resposta sair da fila), ou um
    /// valor negativo depois de `limite_ms`. Os outros eventos que chegam
    /// enquanto isso são descartados. Cada ping leva uma marca própria, para
    /// que a resposta atrasada de um anterior não passe por esta.
    double ping(Window janela, double limite_ms);

private:
    Display* _tela;
    Atom _protocolos, _net_wm_ping;
    long _ultima_marca = 0;
};

}  // namespace lumiral::teste
