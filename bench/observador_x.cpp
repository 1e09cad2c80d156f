#include "bench/observador_x.h"

#include <poll.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include <X11/Xatom.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include "bench/relogio.h"

namespace lumiral::desempenho {

namespace {

// Windows come and go under the probe's eyes; a request about one that has
// just gone is no fault.
int _ignorar_erro(Display*, XErrorEvent*) { return 0; }

constexpr long MASCARA_JANELA = StructureNotifyMask | FocusChangeMask;

}  // namespace

ObservadorX::ObservadorX() {
    _tela = XOpenDisplay(nullptr);
    if (!_tela) throw std::runtime_error("não foi possível abrir a tela X (DISPLAY)");
    XSetErrorHandler(_ignorar_erro);
    _raiz = DefaultRootWindow(_tela);
    _net_wm_pid = XInternAtom(_tela, "_NET_WM_PID", False);
    _wm_protocols = XInternAtom(_tela, "WM_PROTOCOLS", False);
    _net_wm_ping = XInternAtom(_tela, "_NET_WM_PING", False);
    _net_close_window = XInternAtom(_tela, "_NET_CLOSE_WINDOW", False);
    XSelectInput(_tela, _raiz, SubstructureNotifyMask);
    int evento, erro, maior, menor;
    if (!XTestQueryExtension(_tela, &evento, &erro, &maior, &menor)) {
        throw std::runtime_error("a tela X não tem a extensão XTest");
    }
    XSync(_tela, False);
}

ObservadorX::~ObservadorX() { XCloseDisplay(_tela); }

bool ObservadorX::_proximo_evento(XEvent& evento, double prazo_ms) {
    for (;;) {
        if (XPending(_tela)) {
            XNextEvent(_tela, &evento);
            return true;
        }
        const double resta = prazo_ms - agora_ms();
        if (resta <= 0) return false;
        pollfd espera{ConnectionNumber(_tela), POLLIN, 0};
        poll(&espera, 1, static_cast<int>(std::ceil(resta)));
    }
}

void ObservadorX::descartar_eventos() {
    XSync(_tela, False);
    XEvent evento;
    while (XPending(_tela)) XNextEvent(_tela, &evento);
}

void ObservadorX::esperar(double duracao_ms) {
    const double prazo = agora_ms() + duracao_ms;
    XEvent evento;
    while (_proximo_evento(evento, prazo)) {
    }
}

long ObservadorX::_pid_da_janela(Window janela) {
    Atom tipo = 0;
    int formato = 0;
    unsigned long quantos = 0, restantes = 0;
    unsigned char* dados = nullptr;
    long pid = -1;
    if (XGetWindowProperty(_tela, janela, _net_wm_pid, 0, 1, False, XA_CARDINAL, &tipo, &formato, &quantos,
                           &restantes, &dados) == Success &&
        dados && formato == 32 && quantos == 1) {
        pid = *reinterpret_cast<long*>(dados);
    }
    if (dados) XFree(dados);
    return pid;
}

Window ObservadorX::esperar_janela_mapeada(pid_t pid, double limite_ms) {
    const double prazo = agora_ms() + limite_ms;
    XEvent evento;
    while (_proximo_evento(evento, prazo)) {
        if (evento.type == CreateNotify && evento.xcreatewindow.parent == _raiz &&
            !evento.xcreatewindow.override_redirect) {
            // A window manager maps it inside its own frame; follow the
            // window itself to see that. It may be mapped already.
            const Window janela = evento.xcreatewindow.window;
            XSelectInput(_tela, janela, MASCARA_JANELA);
            XWindowAttributes atributos;
            if (XGetWindowAttributes(_tela, janela, &atributos) && atributos.map_state == IsViewable &&
                _pid_da_janela(janela) == pid) {
                return janela;
            }
        } else if (evento.type == MapNotify && !evento.xmap.override_redirect &&
                   _pid_da_janela(evento.xmap.window) == pid) {
            return evento.xmap.window;
        }
    }
    return 0;
}

bool ObservadorX::dar_foco(Window janela, double limite_ms) {
    XSelectInput(_tela, janela, MASCARA_JANELA);
    Window atual = 0;
    int volta = 0;
    XGetInputFocus(_tela, &atual, &volta);
    if (atual == janela) return true;
    XSetInputFocus(_tela, janela, RevertToParent, CurrentTime);
    const double prazo = agora_ms() + limite_ms;
    XEvent evento;
    while (_proximo_evento(evento, prazo)) {
        if (evento.type == FocusIn && evento.xfocus.window == janela) return true;
    }
    return false;
}

void ObservadorX::tecla(unsigned long keysym, bool com_alt) {
    const KeyCode alt = XKeysymToKeycode(_tela, XK_Alt_L);
    const KeyCode codigo = XKeysymToKeycode(_tela, keysym);
    if (codigo == 0) throw std::runtime_error("tecla sem código no teclado da tela X");
    if (com_alt) XTestFakeKeyEvent(_tela, alt, True, CurrentTime);
    XTestFakeKeyEvent(_tela, codigo, True, CurrentTime);
    XTestFakeKeyEvent(_tela, codigo, False, CurrentTime);
    if (com_alt) XTestFakeKeyEvent(_tela, alt, False, CurrentTime);
    XFlush(_tela);
}

void ObservadorX::digitar(std::string_view texto) {
    for (const char c : texto) {
        if (c == '.') {
            tecla(XK_period);
        } else if (c >= '0' && c <= '9') {
            tecla(XK_0 + static_cast<unsigned long>(c - '0'));
        } else {
            throw std::runtime_error(std::string("a sonda só digita algarismos e pontos, não '") + c + "'");
        }
    }
}

void ObservadorX::pedir_fechamento(Window janela) {
    XEvent pedido{};
    pedido.xclient.type = ClientMessage;
    pedido.xclient.window = janela;
    pedido.xclient.message_type = _net_close_window;
    pedido.xclient.format = 32;
    pedido.xclient.data.l[0] = CurrentTime;
    pedido.xclient.data.l[1] = 2;  // source: a pager or taskbar, that is the user
    XSendEvent(_tela, _raiz, False, SubstructureRedirectMask | SubstructureNotifyMask, &pedido);
    XFlush(_tela);
}

double ObservadorX::ping(Window janela, double limite_ms) {
    const long marca = ++_ultimo_ping;
    XEvent pedido{};
    pedido.xclient.type = ClientMessage;
    pedido.xclient.window = janela;
    pedido.xclient.message_type = _wm_protocols;
    pedido.xclient.format = 32;
    pedido.xclient.data.l[0] = static_cast<long>(_net_wm_ping);
    pedido.xclient.data.l[1] = marca;  // stands in the timestamp's place; comes back unchanged
    pedido.xclient.data.l[2] = static_cast<long>(janela);
    const double inicio = agora_ms();
    XSendEvent(_tela, janela, False, NoEventMask, &pedido);
    XFlush(_tela);
    const double prazo = inicio + limite_ms;
    XEvent evento;
    while (_proximo_evento(evento, prazo)) {
        if (evento.type == ClientMessage && evento.xclient.message_type == _wm_protocols &&
            evento.xclient.data.l[0] == static_cast<long>(_net_wm_ping) && evento.xclient.data.l[1] == marca) {
            return agora_ms() - inicio;
        }
    }
    return -1;
}

}  // namespace lumiral::desempenho
