/*
 * Times a round trip to a window: the constructor subscribes to the root window's events, then
 * each ping sends a marked message and alternates between draining Xlib's queue and sleeping on
 * the connection until the echo or the limit comes.
 */
#include "tests/tela_x/ping_x.h"

#include <poll.h>

#include <chrono>
#include <cmath>

namespace lumiral::teste {

namespace {

double _ms_desde(std::chrono::steady_clock::time_point inicio) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count();
}

}  // namespace

PingX::PingX(Display* tela)
    : _tela(tela),
      _protocolos(XInternAtom(tela, "WM_PROTOCOLS", False)),
      _net_wm_ping(XInternAtom(tela, "_NET_WM_PING", False)) {
    const Window raiz = DefaultRootWindow(tela);
    XWindowAttributes atributos;
    // XSelectInput replaces this client's whole mask for the window, so the current one is read
    // first and merged.
    const long pedidos = XGetWindowAttributes(tela, raiz, &atributos) ? atributos.your_event_mask : NoEventMask;
    XSelectInput(tela, raiz, pedidos | SubstructureNotifyMask);
}

double PingX::ping(Window janela, double limite_ms) {
    const long marca = ++_ultima_marca;
    XEvent pedido{};
    pedido.xclient.type = ClientMessage;
    pedido.xclient.window = janela;
    pedido.xclient.message_type = _protocolos;
    pedido.xclient.format = 32;
    pedido.xclient.data.l[0] = static_cast<long>(_net_wm_ping);
    pedido.xclient.data.l[1] = marca;  // no lugar do timestamp; volta sem mudança
    pedido.xclient.data.l[2] = static_cast<long>(janela);
    const auto inicio = std::chrono::steady_clock::now();
    XSendEvent(_tela, janela, False, NoEventMask, &pedido);
    XFlush(_tela);
    for (;;) {
        // Drained before poll, because events Xlib has already read no longer make the socket
        // readable.
        while (XPending(_tela)) {
            XEvent evento;
            XNextEvent(_tela, &evento);
            if (evento.type == ClientMessage && evento.xclient.message_type == _protocolos &&
                evento.xclient.data.l[0] == static_cast<long>(_net_wm_ping) && evento.xclient.data.l[1] == marca) {
                return _ms_desde(inicio);
            }
        }
        const double resta = limite_ms - _ms_desde(inicio);
        if (resta <= 0) return -1;
        pollfd espera{ConnectionNumber(_tela), POLLIN, 0};
        // Rounding up turns 0.4 ms left into a 1 ms wait; cut to 0, poll would return at once and
        // the loop would spin.
        poll(&espera, 1, static_cast<int>(std::ceil(resta)));
    }
}

}  // namespace lumiral::teste
