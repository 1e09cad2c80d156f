// Textos entregues numa linha de execução e falados, um de cada vez e em
// ordem, numa linha de execução própria: um servidor de fala lento, calado ou
// que sumiu prende só essa linha de execução, nunca a que entrega os textos.
// Depois de uma espera, o que se ouve é o que vale agora: um texto que
// esperou demais é deixado de lado, a não ser que seja o mais novo, e uma
// sequência do mesmo texto é dita uma vez.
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
    /// Diz um texto; roda na linha de execução da própria fila, uma chamada
    /// de cada vez. false quando o outro lado não respondeu a tempo: o texto
    /// é tentado de novo enquanto nenhum outro chegar depois dele.
    using Falar = bool (*)(const std::string& texto);
    using Instante = std::chrono::steady_clock::time_point;
    /// De onde a fila tira a hora em que cada texto entra e sai.
    using Relogio = Instante (*)();

    struct Limites {
        /// Textos que esperam; além disso, o mais antigo em espera é
        /// descartado.
        std::size_t capacidade;
        /// Um texto que esperou mais do que isto é descartado quando chega a
        /// vez dele, a não ser que seja o último que entrou.
        std::chrono::milliseconds espera_maxima;
        /// Entre uma tentativa que o outro lado não respondeu e a seguinte,
        /// a não ser que chegue um texto antes.
        std::chrono::milliseconds pausa_depois_de_falha;
    };

    /// A linha de execução começa com o primeiro texto.
    FilaDeFala(Falar falar, Limites limites, Relogio relogio = std::chrono::steady_clock::now)
        : _falar(falar), _limites(limites), _relogio(relogio) {}

    // A linha de execução nunca é aguardada com join: termina com o processo;
    // por isso, uma fila vive o mesmo tanto (criada uma vez com new e nunca
    // apagada) e nunca é copiada.
    FilaDeFala(const FilaDeFala&) = delete;
    FilaDeFala& operator=(const FilaDeFala&) = delete;

    /// Põe o texto na fila e volta na hora, esteja a fala fazendo o que for.
    /// Igual ao último que espera, os dois ficam um só (com a hora deste).
    /// Quando a linha de execução não pode ser iniciada, o texto é descartado
    /// (e ela é tentada de novo com o próximo). Nunca lança.
    void por(std::string texto) noexcept;

    /// Espera, no máximo `limite`, até todo texto posto na fila até agora ter
    /// sido dito (a chamada dele voltou) ou descartado; true quando sim.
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
