// A conexão da própria sonda com a tela X: ela vê as janelas de primeiro nível
// aparecerem, digita como um usuário e pede que uma janela feche.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <X11/Xlib.h>

#include "tests/tela_x/ping_x.h"

namespace lumiral::desempenho {

/// Os pixels de uma janela como o servidor X os guarda: a área dela mesma, sem
/// a moldura do gerenciador de janelas, no formato de pixel da tela.
struct ImagemJanela {
    int largura = 0, altura = 0;
    int bytes_por_pixel = 0;
    unsigned long mascara_vermelho = 0, mascara_verde = 0, mascara_azul = 0;
    std::vector<unsigned char> bytes;  ///< as linhas uma depois da outra, sem enchimento

    bool vazia() const { return bytes.empty(); }
    bool operator==(const ImagemJanela& outra) const {
        return largura == outra.largura && altura == outra.altura && bytes == outra.bytes;
    }
    /// Quantos pixels diferem dos de `outra`, do mesmo tamanho.
    long pixels_diferentes(const ImagemJanela& outra) const;
    /// PPM binário (P6).
    bool gravar_ppm(const std::string& caminho) const;
};

class ObservadorX {
public:
    /// std::runtime_error quando não há tela.
    ObservadorX();
    ~ObservadorX();
    ObservadorX(const ObservadorX&) = delete;
    ObservadorX& operator=(const ObservadorX&) = delete;

    /// Descarta todos os eventos recebidos até agora; chame antes de iniciar um
    /// programa.
    void descartar_eventos();

    /// A janela de primeiro nível do processo `pid` (pelo _NET_WM_PID dela)
    /// assim que é mapeada: pelo MapNotify da raiz sem gerenciador de janelas,
    /// pelo da própria janela depois que um gerenciador de janelas a pôs dentro
    /// da moldura dele. 0 depois de `limite_ms`.
    Window esperar_janela_mapeada(pid_t pid, double limite_ms);

    bool dar_foco(Window janela, double limite_ms);

    /// Algarismos e pontos, pelo XTest.
    void digitar(std::string_view texto);
    void tecla(unsigned long keysym, bool com_alt = false);

    /// O pedido de fechar de uma barra de tarefas ou do `wmctrl -c`:
    /// _NET_CLOSE_WINDOW para a janela raiz, que o gerenciador de janelas
    /// transforma em WM_DELETE_WINDOW.
    void pedir_fechamento(Window janela);

    /// A ida e volta em ms, ou negativo depois de `limite_ms`. O toolkit
    /// responde do laço de eventos da linha de execução da interface.
    double ping(Window janela, double limite_ms);

    /// Vazia se a janela não está visível.
    ImagemJanela capturar(Window janela);

    /// Trata (e descarta) eventos durante `duracao_ms`.
    void esperar(double duracao_ms);

private:
    bool _proximo_evento(XEvent& evento, double prazo_ms);
    long _pid_da_janela(Window janela);

    Display* _tela = nullptr;
    Window _raiz = 0;
    Atom _net_wm_pid = 0, _net_close_window = 0;
    std::optional<teste::PingX> _ping;  ///< feito assim que a tela abre
};

}  // namespace lumiral::desempenho
