/*
 * Callers of por and one worker thread share a deque under a single mutex. The worker takes the
 * oldest text, speaks it with the mutex released, then reports when nothing is left.
 */
#include "speech/fila_de_fala.h"

#include <utility>

#include "speech/linha_sem_sinais.h"

namespace lumiral {

void FilaDeFala::por(std::string texto) noexcept {
    try {
        std::lock_guard<std::mutex> trava(_trava);
        if (!_linha_iniciada) {
            // The new thread blocks on the mutex held here until the text is queued.
            plataforma::iniciar_linha_sem_sinais([this] { _servir(); });
            _linha_iniciada = true;
        }
        // The text being spoken has already left the deque: with capacity 64, one speaks while 64
        // wait.
        if (_textos.size() >= _capacidade) _textos.pop_front();
        _textos.push_back(std::move(texto));
        _ha_texto.notify_one();
    } catch (...) {
        // Sem linha de execução (ou sem memória): este texto não é falado.
    }
}

bool FilaDeFala::esperar_vazia(std::chrono::milliseconds limite) {
    std::unique_lock<std::mutex> trava(_trava);
    return _vazia.wait_for(trava, limite, [this] { return _textos.empty() && !_falando; });
}

void FilaDeFala::_servir() {
    std::unique_lock<std::mutex> trava(_trava);
    for (;;) {
        _ha_texto.wait(trava, [this] { return !_textos.empty(); });
        const std::string texto = std::move(_textos.front());
        _textos.pop_front();
        // Set before unlocking, so esperar_vazia can't mistake an empty deque for finished speech.
        _falando = true;
        trava.unlock();
        try {
            _falar(texto);
        } catch (...) {
            // A fala é opcional: nada é relatado.
        }
        trava.lock();
        _falando = false;
        if (_textos.empty()) _vazia.notify_all();
    }
}

}  // namespace lumiral
