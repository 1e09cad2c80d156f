// O que o programa fala, visto à medida que a biblioteca de fala gravadora o
// escreve.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>

namespace lumiral::desempenho {

struct FalaVista {
    std::string texto;
    double quando_ms = 0;  ///< quando a sonda a viu (relogio.h)
};

/// Pelo inotify, para que cada texto tenha o tempo do momento em que é escrito.
class FalasObservadas {
public:
    /// Esvazia o arquivo e começa a observá-lo.
    explicit FalasObservadas(std::string arquivo);
    ~FalasObservadas();
    FalasObservadas(const FalasObservadas&) = delete;
    FalasObservadas& operator=(const FalasObservadas&) = delete;

    std::optional<FalaVista> proxima(double limite_ms);

    std::size_t quantas();

private:
    void _ler_novas();

    std::string _arquivo;
    int _inotify = -1;
    std::size_t _lidas = 0;
    std::deque<FalaVista> _pendentes;
};

}  // namespace lumiral::desempenho
