/*
 * Watches a file through inotify and queues each new text with the time it was noticed. proxima
 * hands them out in order, sleeping in poll between readings until its deadline.
 */
#include "bench/falas_observadas.h"

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/relogio.h"
#include "tests/speech/registro_fala.h"

namespace lumiral::desempenho {

FalasObservadas::FalasObservadas(std::string arquivo) : _arquivo(std::move(arquivo)) {
    // Opening also creates the file, which must exist before a watch can be added.
    std::ofstream(_arquivo, std::ios::trunc);
    // Non-blocking, so that the draining loop in proxima ends once no notification is left.
    _inotify = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (_inotify < 0 || inotify_add_watch(_inotify, _arquivo.c_str(), IN_MODIFY) < 0) {
        throw std::runtime_error("inotify em " + _arquivo + ": " + std::strerror(errno));
    }
}

FalasObservadas::~FalasObservadas() {
    if (_inotify >= 0) close(_inotify);
}

void FalasObservadas::_ler_novas() {
    // The whole file is read again each time; _lidas skips what was already queued.
    const auto falas = teste::ler_falas(_arquivo);
    const double agora = agora_ms();
    for (; _lidas < falas.size(); ++_lidas) _pendentes.push_back({falas[_lidas], agora});
}

std::optional<FalaVista> FalasObservadas::proxima(double limite_ms) {
    const double prazo = agora_ms() + limite_ms;
    for (;;) {
        // Primeiro esvazia as notificações: um texto escrito depois desta
        // leitura deixa uma para trás e acorda o poll abaixo.
        char eventos[4096];
        while (read(_inotify, eventos, sizeof eventos) > 0) {
        }
        _ler_novas();
        if (!_pendentes.empty()) {
            FalaVista fala = std::move(_pendentes.front());
            _pendentes.pop_front();
            return fala;
        }
        const double resta = prazo - agora_ms();
        if (resta <= 0) return std::nullopt;
        pollfd espera{_inotify, POLLIN, 0};
        // Rounded up, since a remainder of 0.4 ms cut to 0 would make the loop spin.
        poll(&espera, 1, static_cast<int>(std::ceil(resta)));
    }
}

// Includes texts still waiting for proxima.
std::size_t FalasObservadas::quantas() {
    _ler_novas();
    return _lidas;
}

}  // namespace lumiral::desempenho
