#include "speech/fala.h"

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

#include "speech/driver_de_fala.h"
#include "speech/fala_interna.h"
#include "speech/fila_de_fala.h"
#include "speech/leitor_de_tela.h"

namespace lumiral {

namespace {

// Enquanto o servidor está lento ou calado, o que foi dito por último é o que
// mais importa: um texto de uns segundos atrás já não diz o que a janela mostra.
constexpr FilaDeFala::Limites LIMITES_DA_FALA{64, std::chrono::seconds(5), std::chrono::seconds(1)};

// Escritos antes de existir qualquer linha de execução, só lidos depois e
// nunca liberados: uma biblioteca carregada fica até o processo terminar.
DriverDeFala* _nvda = nullptr;
DriverDeFala* _speechd = nullptr;

// Só enquanto um leitor de telas roda, para que um usuário que enxerga não ouça
// nada. Perguntado aqui, na linha de execução da fala e a cada texto, para que
// a janela não espere e o leitor possa ser aberto ou fechado a qualquer hora.
bool _falar_pelo_servidor(const std::string& texto) {
    return !leitor_de_tela_ativo() || _speechd->dizer(texto);
}

// Nunca destruída, como a sua linha de execução.
FilaDeFala& _fila() {
    static FilaDeFala* const fila = new FilaDeFala(_falar_pelo_servidor, LIMITES_DA_FALA);
    return *fila;
}

}  // namespace

void iniciar_fala() {
    // Carregadas aqui, antes da janela: enquanto ela vive, o programa não
    // carrega nenhuma biblioteca.
    _nvda = abrir_driver_nvda().release();
    if (!_nvda) _speechd = abrir_driver_speechd().release();
}

void falar(std::string_view texto) {
    if (texto.empty()) return;
    if (_nvda) {
        try {
            _nvda->dizer(std::string(texto));
        } catch (...) {
            // A fala é opcional: nada é relatado.
        }
        return;
    }
    if (!_speechd) return;
    try {
        _fila().por(std::string(texto));
    } catch (...) {
        // A fala é opcional: nada é relatado.
    }
}

bool _esperar_fala(std::chrono::milliseconds limite) { return !_speechd || _fila().esperar_vazia(limite); }

}  // namespace lumiral
