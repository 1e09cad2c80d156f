// Um gerenciador de área de transferência para os testes: um cliente X dono
// da seleção CLIPBOARD_MANAGER, como o guardião da área de transferência do desktop.
//
//     gerenciador_area_transferencia --modo mudo|guardar --registro ARQUIVO
//
// mudo:    aceita todo pedido SAVE_TARGETS e nunca o responde (um gerenciador
//          que trava);
// guardar: responde a SAVE_TARGETS buscando o texto UTF-8 da área de
//          transferência com o dono dela e, quando esse dono sai, toma a área
//          de transferência e serve o texto (um gerenciador que guarda a cópia).
//
// Escreve "pronto" na saída quando é dono da seleção e acrescenta a ARQUIVO
// uma linha por passo: "SAVE_TARGETS" quando chega um pedido, "guardado N"
// quando N bytes estão guardados, "dono" quando é dono da área de
// transferência. Roda até ser morto ou perder a seleção de gerenciador.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>

namespace {

struct Atomos {
    Atom gerenciador, salvar, area, utf8, alvos, propriedade, incr;
};

void registrar(const std::string& arquivo, const std::string& linha) {
    std::ofstream saida(arquivo, std::ios::app);
    saida << linha << '\n';
}

void responder(Display* tela, const XSelectionRequestEvent& pedido, Atom propriedade) {
    XEvent resposta{};
    resposta.xselection.type = SelectionNotify;
    resposta.xselection.requestor = pedido.requestor;
    resposta.xselection.selection = pedido.selection;
    resposta.xselection.target = pedido.target;
    resposta.xselection.property = propriedade;
    resposta.xselection.time = pedido.time;
    XSendEvent(tela, pedido.requestor, False, NoEventMask, &resposta);
    XFlush(tela);
}

// O texto guardado, servido a quem pedir a área de transferência.
void servir(Display* tela, const Atomos& a, const XSelectionRequestEvent& pedido, const std::string& texto) {
    Atom propriedade = pedido.property != None ? pedido.property : pedido.target;
    if (pedido.target == a.alvos) {
        const Atom alvos[] = {a.alvos, a.utf8};
        XChangeProperty(tela, pedido.requestor, propriedade, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(alvos), 2);
    } else if (pedido.target == a.utf8) {
        XChangeProperty(tela, pedido.requestor, propriedade, a.utf8, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(texto.data()), static_cast<int>(texto.size()));
    } else {
        propriedade = None;
    }
    responder(tela, pedido, propriedade);
}

}  // namespace

int main(int argc, char** argv) {
    std::string modo, registro;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--modo") == 0) modo = argv[i + 1];
        if (std::strcmp(argv[i], "--registro") == 0) registro = argv[i + 1];
    }
    if ((modo != "mudo" && modo != "guardar") || registro.empty()) {
        std::cerr << "uso: gerenciador_area_transferencia --modo mudo|guardar --registro ARQUIVO\n";
        return 2;
    }
    Display* tela = XOpenDisplay(nullptr);
    if (!tela) {
        std::cerr << "sem tela\n";
        return 1;
    }
    Atomos a{XInternAtom(tela, "CLIPBOARD_MANAGER", False), XInternAtom(tela, "SAVE_TARGETS", False),
             XInternAtom(tela, "CLIPBOARD", False),         XInternAtom(tela, "UTF8_STRING", False),
             XInternAtom(tela, "TARGETS", False),           XInternAtom(tela, "LUMIRAL_GUARDADO", False),
             XInternAtom(tela, "INCR", False)};
    const Window janela = XCreateSimpleWindow(tela, DefaultRootWindow(tela), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(tela, a.gerenciador, janela, CurrentTime);
    if (XGetSelectionOwner(tela, a.gerenciador) != janela) {
        std::cerr << "outro programa é o gerenciador\n";
        return 1;
    }
    std::cout << "pronto" << std::endl;

    std::string texto;
    bool guardado = false, dono = false, buscando = false;
    XSelectionRequestEvent pendente{};
    while (true) {
        // Com o texto guardado, espera o primeiro dono sair e então toma o lugar dele.
        if (guardado && !dono && !XPending(tela)) {
            if (XGetSelectionOwner(tela, a.area) == None) {
                XSetSelectionOwner(tela, a.area, janela, CurrentTime);
                dono = XGetSelectionOwner(tela, a.area) == janela;
                if (dono) registrar(registro, "dono");
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            continue;
        }
        XEvent evento;
        XNextEvent(tela, &evento);
        if (evento.type == SelectionClear && evento.xselectionclear.selection == a.gerenciador) return 0;
        if (evento.type == SelectionRequest) {
            const XSelectionRequestEvent& pedido = evento.xselectionrequest;
            if (pedido.selection == a.gerenciador && pedido.target == a.salvar) {
                registrar(registro, "SAVE_TARGETS");
                if (modo == "mudo") continue;  // nunca respondido
                pendente = pedido;
                buscando = true;
                XConvertSelection(tela, a.area, a.utf8, a.propriedade, janela, CurrentTime);
                XFlush(tela);
            } else if (pedido.selection == a.area && dono) {
                servir(tela, a, pedido, texto);
            } else {
                responder(tela, pedido, None);
            }
        } else if (evento.type == SelectionNotify && evento.xselection.selection == a.area && buscando) {
            buscando = false;
            if (evento.xselection.property != None) {
                Atom tipo;
                int formato;
                unsigned long itens, restante;
                unsigned char* dados = nullptr;
                XGetWindowProperty(tela, janela, a.propriedade, 0, 1 << 24, True, AnyPropertyType, &tipo, &formato,
                                   &itens, &restante, &dados);
                if (tipo == a.utf8 && dados) {
                    texto.assign(reinterpret_cast<const char*>(dados), itens);
                    guardado = true;
                    registrar(registro, "guardado " + std::to_string(texto.size()));
                } else {
                    registrar(registro, tipo == a.incr ? "recusado INCR" : "recusado");
                }
                if (dados) XFree(dados);
            }
            // O pedido do aplicativo é respondido de um jeito ou de outro.
            responder(tela, pendente, guardado ? a.salvar : None);
        }
    }
}
