#include "speech/fila_de_fala.h"

#include <pthread.h>
#include <signal.h>

#include <thread>
#include <utility>

namespace lumiral {

namespace {

/// Every signal blocked on the calling thread while it lives, so that a
/// thread started meanwhile inherits that mask: the process's signals then
/// go to the threads that expect them, never to the speech thread.
class SinaisBloqueados {
public:
    SinaisBloqueados() {
        sigset_t todos;
        sigfillset(&todos);
        pthread_sigmask(SIG_BLOCK, &todos, &_anterior);
    }
    ~SinaisBloqueados() { pthread_sigmask(SIG_SETMASK, &_anterior, nullptr); }
    SinaisBloqueados(const SinaisBloqueados&) = delete;
    SinaisBloqueados& operator=(const SinaisBloqueados&) = delete;

private:
    sigset_t _anterior;
};

}  // namespace

void FilaDeFala::por(std::string texto) noexcept {
    try {
        std::lock_guard<std::mutex> trava(_trava);
        if (!_linha_iniciada) {
            SinaisBloqueados bloqueados;
            std::thread(&FilaDeFala::_servir, this).detach();
            _linha_iniciada = true;
        }
        if (_textos.size() >= _capacidade) _textos.pop_front();
        _textos.push_back(std::move(texto));
        _ha_texto.notify_one();
    } catch (...) {
        // No thread (or no memory): this text is not spoken.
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
        _falando = true;
        trava.unlock();
        try {
            _falar(texto);
        } catch (...) {
            // Speech is optional: nothing is reported.
        }
        trava.lock();
        _falando = false;
        if (_textos.empty()) _vazia.notify_all();
    }
}

}  // namespace lumiral
