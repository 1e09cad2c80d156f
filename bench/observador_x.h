// The probe's own connection to the X display: it sees top-level windows
// appear, types like a user, and asks for a window to close.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

#include <X11/Xlib.h>

namespace lumiral::desempenho {

/// A window's pixels as the X server holds them: its own area, without a
/// window manager's frame, in the screen's pixel format.
struct ImagemJanela {
    int largura = 0, altura = 0;
    int bytes_por_pixel = 0;
    unsigned long mascara_vermelho = 0, mascara_verde = 0, mascara_azul = 0;
    std::vector<unsigned char> bytes;  ///< rows one after the other, no padding

    bool vazia() const { return bytes.empty(); }
    /// Same size and the same bytes.
    bool operator==(const ImagemJanela& outra) const {
        return largura == outra.largura && altura == outra.altura && bytes == outra.bytes;
    }
    /// How many pixels differ from `outra`'s, of the same size.
    long pixels_diferentes(const ImagemJanela& outra) const;
    /// Writes it as a binary PPM (P6); false when it can't.
    bool gravar_ppm(const std::string& caminho) const;
};

class ObservadorX {
public:
    /// Connects to $DISPLAY and watches the root window's children. Throws
    /// std::runtime_error without a display.
    ObservadorX();
    ~ObservadorX();
    ObservadorX(const ObservadorX&) = delete;
    ObservadorX& operator=(const ObservadorX&) = delete;

    /// Drops every event received so far; call it before starting a program.
    void descartar_eventos();

    /// The top-level window of process `pid` (its _NET_WM_PID) as soon as it
    /// is mapped: from the root's MapNotify without a window manager, from the
    /// window's own once a window manager has reparented it. 0 after
    /// `limite_ms`.
    Window esperar_janela_mapeada(pid_t pid, double limite_ms);

    /// Gives `janela` the keyboard focus and waits for its FocusIn.
    bool dar_foco(Window janela, double limite_ms);

    /// Types `texto` (digits and dots) into the focused window, through XTest.
    void digitar(std::string_view texto);
    /// Presses and releases one key, with Alt held if asked.
    void tecla(unsigned long keysym, bool com_alt = false);

    /// The close request of a taskbar or of `wmctrl -c`: _NET_CLOSE_WINDOW to
    /// the root window, which the window manager turns into WM_DELETE_WINDOW.
    void pedir_fechamento(Window janela);

    /// Sends `janela` a _NET_WM_PING and waits for its answer on the root
    /// window; the round trip in milliseconds, or a negative value after
    /// `limite_ms`. The toolkit answers from its UI thread's event loop.
    double ping(Window janela, double limite_ms);

    /// What `janela` shows now (XGetImage); empty if it is not viewable.
    ImagemJanela capturar(Window janela);

    /// Handles (and drops) events for `duracao_ms`.
    void esperar(double duracao_ms);

private:
    bool _proximo_evento(XEvent& evento, double prazo_ms);
    long _pid_da_janela(Window janela);

    Display* _tela = nullptr;
    Window _raiz = 0;
    Atom _net_wm_pid = 0, _wm_protocols = 0, _net_wm_ping = 0, _net_close_window = 0;
    long _ultimo_ping = 0;
};

}  // namespace lumiral::desempenho
