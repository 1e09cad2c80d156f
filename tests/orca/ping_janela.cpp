// Pergunta à linha de execução da interface de uma janela se ela está viva,
// como um gerenciador de janelas faz: uma mensagem de cliente _NET_WM_PING,
// que o toolkit responde a partir do seu laço de eventos devolvendo-a à
// janela raiz.
//
//   ping_janela JANELA [LIMITE_MS]
//
// Escreve "respondeu" e termina com 0 quando a resposta veio dentro de
// LIMITE_MS (padrão 10 000: longo o bastante só para distinguir um laço
// travado de um ocupado); senão, escreve "sem resposta" e termina com 1.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "uso: %s JANELA [LIMITE_MS]\n", argv[0]);
        return 2;
    }
    const Window janela = std::strtoul(argv[1], nullptr, 0);
    const long limite_ms = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 10000;
    Display* tela = XOpenDisplay(nullptr);
    if (!tela) {
        std::fprintf(stderr, "sem tela\n");
        return 2;
    }
    const Window raiz = DefaultRootWindow(tela);
    XSelectInput(tela, raiz, SubstructureNotifyMask);
    const Atom protocolos = XInternAtom(tela, "WM_PROTOCOLS", False);
    const Atom ping = XInternAtom(tela, "_NET_WM_PING", False);
    const Time marca = 0x4c554d;  // a marca de tempo que a resposta traz de volta

    XEvent evento{};
    evento.xclient.type = ClientMessage;
    evento.xclient.window = janela;
    evento.xclient.message_type = protocolos;
    evento.xclient.format = 32;
    evento.xclient.data.l[0] = static_cast<long>(ping);
    evento.xclient.data.l[1] = static_cast<long>(marca);
    evento.xclient.data.l[2] = static_cast<long>(janela);
    XSendEvent(tela, janela, False, NoEventMask, &evento);
    XFlush(tela);

    const auto prazo = std::chrono::steady_clock::now() + std::chrono::milliseconds(limite_ms);
    for (;;) {
        while (XPending(tela)) {
            XEvent resposta;
            XNextEvent(tela, &resposta);
            if (resposta.type == ClientMessage && resposta.xclient.message_type == protocolos &&
                static_cast<Atom>(resposta.xclient.data.l[0]) == ping &&
                static_cast<Time>(resposta.xclient.data.l[1]) == marca) {
                std::printf("respondeu\n");
                XCloseDisplay(tela);
                return 0;
            }
        }
        const auto resto = std::chrono::duration_cast<std::chrono::milliseconds>(prazo - std::chrono::steady_clock::now());
        if (resto.count() <= 0) break;
        pollfd espera{ConnectionNumber(tela), POLLIN, 0};
        poll(&espera, 1, static_cast<int>(resto.count()));
    }
    std::printf("sem resposta\n");
    XCloseDisplay(tela);
    return 1;
}
