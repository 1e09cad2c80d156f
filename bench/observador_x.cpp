/*
 * Watches and drives another program's windows over one X connection, with simulated keys, focus
 * and close requests, and copies window pixels for comparison or for a PPM file. The waits for a
 * window, for focus or for a time all read the same event queue through _proximo_evento, and each
 * discards the events it is not looking for. The order of calls therefore matters: empty the
 * queue, start the program, wait for its window, give it focus, then type.
 */
#include "bench/observador_x.h"

#include <poll.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include "bench/relogio.h"

namespace lumiral::desempenho {

namespace {

// As janelas vêm e vão diante dos olhos da sonda; um pedido sobre uma que
// acabou de sumir não é falha.
int _ignorar_erro(Display*, XErrorEvent*) { return 0; }

constexpr long MASCARA_JANELA = StructureNotifyMask | FocusChangeMask;

/// Um canal de 8 bits de `pixel`, separado pela máscara dele.
unsigned char _canal(unsigned long pixel, unsigned long mascara) {
    if (!mascara) return 0;
    int deslocamento = 0;
    while (!((mascara >> deslocamento) & 1)) ++deslocamento;
    // The mask moved down to bit 0 is also the channel's largest value, used to stretch it to
    // 0..255: mask 0xF800 gives a shift of 11 and a maximum of 31, so a channel value of 16
    // becomes 131.
    const unsigned long maximo = mascara >> deslocamento;
    return static_cast<unsigned char>(((pixel & mascara) >> deslocamento) * 255 / maximo);
}

}  // namespace

long ImagemJanela::pixels_diferentes(const ImagemJanela& outra) const {
    if (largura != outra.largura || altura != outra.altura || bytes_por_pixel != outra.bytes_por_pixel) {
        // Images of different shape have no pixel-by-pixel match, so the whole area of this one
        // counts as different: 100x50 against 80x50 gives 5000.
        return static_cast<long>(largura) * altura;
    }
    long diferentes = 0;
    for (std::size_t i = 0; i + bytes_por_pixel <= bytes.size(); i += bytes_por_pixel) {
        // A pixel counts once however many of its bytes differ, and bytes outside the colour masks
        // count too.
        diferentes += std::memcmp(&bytes[i], &outra.bytes[i], bytes_por_pixel) != 0;
    }
    return diferentes;
}

bool ImagemJanela::gravar_ppm(const std::string& caminho) const {
    if (vazia()) return false;
    std::ofstream saida(caminho, std::ios::binary);
    saida << "P6\n" << largura << ' ' << altura << "\n255\n";
    for (std::size_t i = 0; i + bytes_por_pixel <= bytes.size(); i += bytes_por_pixel) {
        unsigned long pixel = 0;  // a ordem dos bytes do servidor X é a desta máquina (mesmo host)
        std::memcpy(&pixel, &bytes[i], std::min<std::size_t>(bytes_por_pixel, sizeof pixel));
        const unsigned char rgb[3] = {_canal(pixel, mascara_vermelho), _canal(pixel, mascara_verde),
                                      _canal(pixel, mascara_azul)};
        saida.write(reinterpret_cast<const char*>(rgb), 3);
    }
    // If the file could not be opened, the stream is already in a failed state, the writes above
    // did nothing, and this returns false.
    return static_cast<bool>(saida);
}

ObservadorX::ObservadorX() {
    _tela = XOpenDisplay(nullptr);
    if (!_tela) throw std::runtime_error("não foi possível abrir a tela X (DISPLAY)");
    // Xlib's default handler ends the process on a protocol error, such as a request on a window
    // that has just been destroyed. The replacement applies to the whole process, not only to this
    // connection.
    XSetErrorHandler(_ignorar_erro);
    _raiz = DefaultRootWindow(_tela);
    _net_wm_pid = XInternAtom(_tela, "_NET_WM_PID", False);
    _net_close_window = XInternAtom(_tela, "_NET_CLOSE_WINDOW", False);
    XSelectInput(_tela, _raiz, SubstructureNotifyMask);
    _ping.emplace(_tela);
    int evento, erro, maior, menor;
    if (!XTestQueryExtension(_tela, &evento, &erro, &maior, &menor)) {
        throw std::runtime_error("a tela X não tem a extensão XTest");
    }
    // The round trip makes sure the server has handled the event selection on the root before the
    // constructor returns, so windows created afterwards are reported.
    XSync(_tela, False);
}

ObservadorX::~ObservadorX() { XCloseDisplay(_tela); }

bool ObservadorX::_proximo_evento(XEvent& evento, double prazo_ms) {
    for (;;) {
        // The queue is checked before poll because Xlib may already have read events from the
        // socket, and poll would not see those. XPending also sends any requests still buffered.
        if (XPending(_tela)) {
            XNextEvent(_tela, &evento);
            return true;
        }
        const double resta = prazo_ms - agora_ms();
        if (resta <= 0) return false;
        pollfd espera{ConnectionNumber(_tela), POLLIN, 0};
        // Rounded up, since a remainder of 0.4 ms cut to 0 would make the loop spin until the
        // deadline.
        poll(&espera, 1, static_cast<int>(std::ceil(resta)));
    }
}

void ObservadorX::descartar_eventos() {
    // Brings in the events the server has already generated, so the loop below removes those too
    // and not just the ones already read.
    XSync(_tela, False);
    XEvent evento;
    while (XPending(_tela)) XNextEvent(_tela, &evento);
}

ImagemJanela ObservadorX::capturar(Window janela) {
    ImagemJanela imagem;
    XWindowAttributes atributos;
    // A window that is gone or not viewable gives an empty image, which callers detect with
    // vazia().
    if (!XGetWindowAttributes(_tela, janela, &atributos) || atributos.map_state != IsViewable) return imagem;
    XImage* x = XGetImage(_tela, janela, 0, 0, static_cast<unsigned>(atributos.width),
                          static_cast<unsigned>(atributos.height), AllPlanes, ZPixmap);
    if (!x) return imagem;
    imagem.largura = x->width;
    imagem.altura = x->height;
    imagem.bytes_por_pixel = x->bits_per_pixel / 8;
    imagem.mascara_vermelho = x->red_mask;
    imagem.mascara_verde = x->green_mask;
    imagem.mascara_azul = x->blue_mask;
    const std::size_t linha = static_cast<std::size_t>(x->width) * imagem.bytes_por_pixel;
    if (imagem.bytes_por_pixel > 0 && x->bytes_per_line >= static_cast<int>(linha)) {
        imagem.bytes.resize(linha * static_cast<std::size_t>(x->height));
        for (int y = 0; y < x->height; ++y) {
            // Rows are copied one by one to drop the padding at their ends, so equality compares
            // only pixel bytes. Five 3-byte pixels take 15 bytes here even if the server's row
            // takes 16.
            std::memcpy(&imagem.bytes[linha * static_cast<std::size_t>(y)], x->data + y * x->bytes_per_line, linha);
        }
    }
    // Frees the pixel data along with the structure, so it must come after the copy.
    XDestroyImage(x);
    return imagem;
}

void ObservadorX::esperar(double duracao_ms) {
    const double prazo = agora_ms() + duracao_ms;
    XEvent evento;
    // Reading events while time passes keeps them from piling up in the queue, which a plain sleep
    // would allow.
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
        // Xlib hands over 32-bit format properties as an array of long, even where long has 64
        // bits, hence the cast. A window without a usable property keeps -1, which matches no real
        // process.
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
            // Um gerenciador de janelas a mapeia dentro da própria moldura;
            // para ver isso, acompanha a própria janela. Ela pode já estar
            // mapeada.
            const Window janela = evento.xcreatewindow.window;
            // Selected before the attributes are read: a window mapped before the selection shows
            // up as viewable below, and one mapped later sends a MapNotify. The reverse order
            // would leave a gap between the two.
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
    // A window that already has the focus would get no new FocusIn, and the wait below would run
    // to its limit.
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
    // Checked before any key goes down, so the exception cannot leave Alt pressed.
    if (codigo == 0) throw std::runtime_error("tecla sem código no teclado da tela X");
    if (com_alt) XTestFakeKeyEvent(_tela, alt, True, CurrentTime);
    XTestFakeKeyEvent(_tela, codigo, True, CurrentTime);
    XTestFakeKeyEvent(_tela, codigo, False, CurrentTime);
    if (com_alt) XTestFakeKeyEvent(_tela, alt, False, CurrentTime);
    // No reply is awaited here, so without the flush the key events could stay in Xlib's buffer.
    XFlush(_tela);
}

void ObservadorX::digitar(std::string_view texto) {
    for (const char c : texto) {
        if (c == '.') {
            tecla(XK_period);
        } else if (c >= '0' && c <= '9') {
            // The digit keysyms are consecutive, so '8' becomes XK_0 + 8. Characters before an
            // unsupported one have already been typed when the exception is thrown.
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
    pedido.xclient.data.l[1] = 2;  // origem: um paginador ou barra de tarefas, isto é, o usuário
    // Sent to the root with the substructure masks so that it reaches the window manager, which
    // selects those events. The target is named only in the window field of the message.
    XSendEvent(_tela, _raiz, False, SubstructureRedirectMask | SubstructureNotifyMask, &pedido);
    XFlush(_tela);
}

double ObservadorX::ping(Window janela, double limite_ms) { return _ping->ping(janela, limite_ms); }

}  // namespace lumiral::desempenho
