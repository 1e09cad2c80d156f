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

/// Observa o arquivo da gravação (o indicado em LUMIRAL_TESTE_FALA_ARQUIVO)
/// com o inotify, para que cada texto tenha o seu tempo tomado no momento em
/// que é escrito, e não numa consulta periódica.
class FalasObservadas {
public:
    /// Esvazia o arquivo e começa a observá-lo.
    explicit FalasObservadas(std::string arquivo);
    ~FalasObservadas();
    FalasObservadas(const FalasObservadas&) = delete;
    FalasObservadas& operator=(const FalasObservadas&) = delete;

    /// O próximo texto falado; nada se nenhum veio dentro de `limite_ms`.
    std::optional<FalaVista> proxima(double limite_ms);

    /// Quantos textos foram falados até agora.
    std::size_t quantas();

private:
    void _ler_novas();

    std::string _arquivo;
    int _inotify = -1;
    std::size_t _lidas = 0;
    std::deque<FalaVista> _pendentes;
};

}  // namespace lumiral::desempenho
