// What the program speaks, seen as the recording speech library writes it.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>

namespace lumiral::desempenho {

struct FalaVista {
    std::string texto;
    double quando_ms = 0;  ///< when the probe saw it (relogio.h)
};

/// Watches the recording file (the one named by LUMIRAL_TESTE_FALA_ARQUIVO)
/// with inotify, so that each text is timed as it is written, not polled.
class FalasObservadas {
public:
    /// Empties the file and starts watching it.
    explicit FalasObservadas(std::string arquivo);
    ~FalasObservadas();
    FalasObservadas(const FalasObservadas&) = delete;
    FalasObservadas& operator=(const FalasObservadas&) = delete;

    /// The next text spoken; nothing if none came within `limite_ms`.
    std::optional<FalaVista> proxima(double limite_ms);

    /// How many texts have been spoken so far.
    std::size_t quantas();

private:
    void _ler_novas();

    std::string _arquivo;
    int _inotify = -1;
    std::size_t _lidas = 0;
    std::deque<FalaVista> _pendentes;
};

}  // namespace lumiral::desempenho
