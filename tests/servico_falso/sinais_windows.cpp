// Os eventos de controle do console (Ctrl+C, Ctrl+Break, o console sendo
// fechado) viram o pedido de parada; o tratador só sinaliza um evento pelo
// qual esperar_parada espera.
#include "tests/servico_falso/sinais.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace lumiral::teste::sinais {

namespace {

HANDLE _parada = nullptr;

BOOL WINAPI _ao_evento(DWORD evento) {
    switch (evento) {
        case CTRL_C_EVENT:
        case CTRL_BREAK_EVENT:
        case CTRL_CLOSE_EVENT:
        case CTRL_SHUTDOWN_EVENT:
            SetEvent(_parada);
            return TRUE;
        default:
            return FALSE;
    }
}

}  // namespace

void preparar() {
    _parada = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    SetConsoleCtrlHandler(_ao_evento, TRUE);
}

void esperar_parada() { WaitForSingleObject(_parada, INFINITE); }

}  // namespace lumiral::teste::sinais
