// Texts handed over on one thread and spoken, one at a time and in order, on
// a thread of its own: a speech server that is slow, silent or gone holds up
// only that thread, never the one that hands the texts over.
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
    /// Says one text; runs on the queue's own thread, one call at a time.
    using Falar = void (*)(const std::string& texto);

    /// At most `capacidade` texts wait; past that the oldest waiting one is
    /// dropped. The thread starts with the first text.
    FilaDeFala(Falar falar, std::size_t capacidade) : _falar(falar), _capacidade(capacidade) {}

    // The thread is never joined: it ends with the process, so a queue lives
    // as long (made once with new and never deleted) and is never copied.
    FilaDeFala(const FilaDeFala&) = delete;
    FilaDeFala& operator=(const FilaDeFala&) = delete;

    /// Queues the text and returns at once, whatever the speaking is doing.
    /// When the thread can't be started the text is dropped (tried again
    /// with the next one). Never throws.
    void por(std::string texto) noexcept;

    /// Waits until every text queued so far has been said (its call has
    /// returned) or dropped, at most `limite`; true when so.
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
