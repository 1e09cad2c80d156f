#include "speech/fala.h"

#include <cstddef>
#include <memory>
#include <string>

#include "speech/driver_de_fala.h"
#include "speech/fala_interna.h"
#include "speech/fila_de_fala.h"
#include "speech/leitor_de_tela.h"

namespace lumiral {

namespace {

// Texts that may wait while the speech server is slow or silent; past that
// the oldest waiting one is dropped (what is said last matters most).
constexpr std::size_t TEXTOS_EM_ESPERA = 64;

// Set once by iniciar_fala before any thread exists, read-only afterwards,
// and never released: a loaded library stays until the process ends.
DriverDeFala* _nvda = nullptr;
DriverDeFala* _speechd = nullptr;

// On the speech thread, for each text when its turn comes: the desktop's
// speech server speaks only while a screen reader runs, so that a sighted
// user hears nothing. It is asked here, not when the text is queued, so
// that the window's thread waits on nothing and the user may start or stop
// the screen reader while the program runs.
void _falar_pelo_servidor(const std::string& texto) {
    if (leitor_de_tela_ativo()) _speechd->dizer(texto);
}

// Made by the first text and kept until the process ends, like its thread.
FilaDeFala& _fila() {
    static FilaDeFala* const fila = new FilaDeFala(_falar_pelo_servidor, TEXTOS_EM_ESPERA);
    return *fila;
}

}  // namespace

void iniciar_fala() {
    // The screen reader's own library, when it is there, speaks for the
    // program; the speech server is the way for every other user.
    _nvda = abrir_driver_nvda().release();
    if (!_nvda) _speechd = abrir_driver_speechd().release();
}

void falar(std::string_view texto) {
    if (texto.empty()) return;
    if (_nvda) {
        try {
            _nvda->dizer(std::string(texto));
        } catch (...) {
            // Speech is optional: nothing is reported.
        }
        return;
    }
    if (!_speechd) return;
    try {
        _fila().por(std::string(texto));
    } catch (...) {
        // Speech is optional: nothing is reported.
    }
}

bool _esperar_fala(std::chrono::milliseconds limite) { return !_speechd || _fila().esperar_vazia(limite); }

}  // namespace lumiral
