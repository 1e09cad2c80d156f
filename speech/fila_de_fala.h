// Textos entregues numa linha de execução e falados, um de cada vez e em
// ordem, numa linha de execução própria: um servidor de fala lento, calado ou
// que sumiu prende só essa linha de execução, nunca a que entrega os textos.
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
    /// de cada vez.
    using Falar = void (*)(const std::string& texto);

    /// No máximo `capacidade` textos esperam; além disso, o mais antigo em
    /// espera é descartado. A linha de execução começa com o primeiro texto.
    FilaDeFala(Falar falar, std::size_t capacidade) : _falar(falar), _capacidade(capacidade) {}

    // A linha de execução nunca é aguardada com join: termina com o processo;
    // por isso, uma fila vive o mesmo tanto (criada uma vez com new e nunca
    // apagada) e nunca é copiada.
    FilaDeFala(const FilaDeFala&) = delete;
    FilaDeFala& operator=(const FilaDeFala&) = delete;

    /// Põe o texto na fila e volta na hora, esteja a fala fazendo o que for.
    /// Quando a linha de execução não pode ser iniciada, o texto é descartado
    /// (e ela é tentada de novo com o próximo). Nunca lança.
    void por(std::string texto) noexcept;

    /// Espera, no máximo `limite`, até todo texto posto na fila até agora ter
    /// sido dito (a chamada dele voltou) ou descartado; true quando sim.
    bool esperar_vazia(std::chrono::milliseconds limite);

private:
    void _servir();

    const Falar _falar;
    const std::size_t _capacidade;
    std::mutex _trava;
    std::condition_variable _ha_texto;
    std::condition_variable _vazia;
    std::deque<std::string> _textos;
    bool _falando = false;
    bool _linha_iniciada = false;
};

}  // namespace lumiral
