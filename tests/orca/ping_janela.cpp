// Pergunta à linha de execução da interface de uma janela se ela está viva,
// como um gerenciador de janelas faz (tests/tela_x/ping_x.h).
//
//   ping_janela JANELA [LIMITE_MS]
//
// Escreve "respondeu" e termina com 0 quando a resposta veio dentro de
// LIMITE_MS (padrão 10 000: longo o bastante só para distinguir um laço
// travado de um ocupado); senão, escreve "sem resposta" e termina com 1.
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

#include "tests/tela_x/ping_x.h"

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
    const bool respondeu = lumiral::teste::PingX(tela).ping(janela, static_cast<double>(limite_ms)) >= 0;
    std::printf(respondeu ? "respondeu\n" : "sem resposta\n");
    XCloseDisplay(tela);
    return respondeu ? 0 : 1;
}
