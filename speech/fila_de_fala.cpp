#include "speech/fila_de_fala.h"

#include <utility>

#include "speech/linha_sem_sinais.h"

namespace lumiral {

void FilaDeFala::por(std::string texto) noexcept {
    try {
        std::lock_guard<std::mutex> trava(_trava);
        if (!_linha_iniciada) {
            plataforma::iniciar_linha_sem_sinais([this] { _servir(); });
            _linha_iniciada = true;
        }
        const Instante agora = _relogio();
        if (!_textos.empty() && _textos.back().texto == texto) {
            _textos.back().entrada = agora;
        } else {
            if (_textos.size() >= _limites.capacidade) _textos.pop_front();
            _textos.push_back({std::move(texto), agora});
        }
        _ha_texto.notify_one();
    } catch (...) {
        // Sem linha de execução (ou sem memória): este texto não é falado.
    }
}

bool FilaDeFala::esperar_vazia(std::chrono::milliseconds limite) {
    std::unique_lock<std::mutex> trava(_trava);
    return _vazia.wait_for(trava, limite, [this] { return _textos.empty() && !_falando; });
}

void FilaDeFala::_descartar_antigos() {
    const Instante agora = _relogio();
    while (_textos.size() > 1 && agora - _textos.front().entrada > _limites.espera_maxima) _textos.pop_front();
}

void FilaDeFala::_servir() {
    std::unique_lock<std::mutex> trava(_trava);
    for (;;) {
        _ha_texto.wait(trava, [this] { return !_textos.empty(); });
        _descartar_antigos();
        Texto atual = std::move(_textos.front());
        _textos.pop_front();
        _falando = true;
        trava.unlock();
        bool dito = true;
        try {
            dito = _falar(atual.texto);
        } catch (...) {
            // A fala é opcional: nada é relatado.
        }
        trava.lock();
        _falando = false;
        if (!dito) {
            // De volta ao começo, com a hora em que entrou: a próxima volta
            // decide se ele ainda vale (um igual que chegou depois fica no
            // lugar dele). A pausa não é encurtada por textos novos, para que
            // um servidor que não responde não seja chamado sem parar.
            if (_textos.empty() || _textos.front().texto != atual.texto) _textos.push_front(std::move(atual));
            const auto fim = std::chrono::steady_clock::now() + _limites.pausa_depois_de_falha;
            _ha_texto.wait_until(trava, fim, [] { return false; });
        }
        if (_textos.empty()) _vazia.notify_all();
    }
}

}  // namespace lumiral
