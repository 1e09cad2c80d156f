// Os textos são falados em ordem numa linha de execução própria: um servidor de
// fala lento, calado ou que sumiu prende só ela, nunca a que entrega os textos.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>

namespace lumiral {

class FilaDeFala {
public:
    /// Na linha de execução da fila. false quando o outro lado não respondeu a
    /// tempo: o texto é tentado de novo enquanto nenhum outro chegar depois.
    using Falar = bool (*)(const std::string& texto);
    using Instante = std::chrono::steady_clock::time_point;
    using Relogio = Instante (*)();

    struct Limites {
        /// Além disso, o mais antigo em espera é descartado.
        std::size_t capacidade;
        /// Descartado quando chega a vez dele, a não ser que seja o último.
        std::chrono::milliseconds espera_maxima;
        /// Entre uma tentativa sem resposta e a seguinte; um texto novo não a
        /// encurta.
        std::chrono::milliseconds pausa_depois_de_falha;
    };

    /// A linha de execução começa com o primeiro texto.
    FilaDeFala(Falar falar, Limites limites, Relogio relogio = std::chrono::steady_clock::now)
        : _falar(falar), _limites(limites), _relogio(relogio) {}

    // A linha de execução nunca é aguardada: uma fila vive até o processo
    // terminar (criada com new, nunca apagada).
    FilaDeFala(const FilaDeFala&) = delete;
    FilaDeFala& operator=(const FilaDeFala&) = delete;

    /// Volta na hora. Igual ao último que espera, os dois ficam um só (com a hora
    /// deste). Sem linha de execução, o texto é descartado.
    void por(std::string texto) noexcept;

    /// Até todo texto posto ter sido dito ou descartado, no máximo `limite`.
    bool esperar_vazia(std::chrono::milliseconds limite);

private:
    struct Texto {
        std::string texto;
        Instante entrada;
    };

    void _servir();
    void _descartar_antigos();

    const Falar _falar;
    const Limites _limites;
    const Relogio _relogio;
    std::mutex _trava;
    std::condition_variable _ha_texto;
    std::condition_variable _vazia;
    std::deque<Texto> _textos;
    bool _falando = false;
    bool _linha_iniciada = false;
};

}  // namespace lumiral
