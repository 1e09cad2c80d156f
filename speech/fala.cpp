#include "speech/fala.h"

#include <cstddef>
#include <memory>
#include <string>

#include "speech/driver_de_fala.h"
#include "speech/fala_interna.h"
#include "speech/fila_de_fala.h"
#include "speech/leitor_de_tela.h"

namespace lumiral {

namespace {

// Textos que podem esperar enquanto o servidor de fala está lento ou calado;
// além disso, o mais antigo em espera é descartado (o que foi dito por último
// é o que mais importa).
constexpr std::size_t TEXTOS_EM_ESPERA = 64;

// Os dois drivers: definidos uma vez por iniciar_fala antes de existir
// qualquer linha de execução, só lidos depois e nunca liberados: uma
// biblioteca carregada fica até o processo terminar.
DriverDeFala* _nvda = nullptr;
DriverDeFala* _speechd = nullptr;

// Na linha de execução da fala, para cada texto quando chega a vez dele: o
// servidor de fala do desktop só fala enquanto um leitor de telas roda, para
// que um usuário que enxerga não ouça nada. A pergunta é feita aqui, e não
// quando o texto entra na fila, para que a linha de execução da janela não
// espere por nada e o usuário possa abrir ou fechar o leitor de telas
// enquanto o programa roda.
void _falar_pelo_servidor(const std::string& texto) {
    if (leitor_de_tela_ativo()) _speechd->dizer(texto);
}

// Criada pelo primeiro texto e mantida até o processo terminar, como a sua
// linha de execução.
FilaDeFala& _fila() {
    static FilaDeFala* const fila = new FilaDeFala(_falar_pelo_servidor, TEXTOS_EM_ESPERA);
    return *fila;
}

}  // namespace

void iniciar_fala() {
    // A biblioteca do próprio leitor de telas, quando está lá, fala pelo
    // programa; o servidor de fala é o caminho para todos os outros usuários.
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
