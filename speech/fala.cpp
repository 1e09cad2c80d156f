#include "speech/fala.h"

#include "base/biblioteca_dinamica.h"
#include "base/texto_largo.h"
#include "speech/chamada_nvda.h"
#include "speech/fala_sistema.h"
#include "speech/ponte_nvda.h"
#include "speech/ponte_nvda_interna.h"

namespace lumiral {

namespace {

constexpr const char* FUNCAO_FALAR = "nvdaController_speakText";

// Written once by iniciar_fala before any thread exists; read-only afterwards.
// A loaded library is never released.
BibliotecaFala _nvda;

}  // namespace

BibliotecaFala _carregar_nvda_de(const std::filesystem::path& diretorio) {
    if (diretorio.empty()) return {};
    for (const std::string_view nome : NVDA_DLL_NAMES) {
        // Only a regular file is loaded (carregar_biblioteca): opening
        // anything else under the name may block, and loading must never keep
        // the program from starting.
        void* biblioteca = plataforma::carregar_biblioteca(diretorio / nome);
        if (!biblioteca) continue;
        if (void* funcao = plataforma::obter_funcao(biblioteca, FUNCAO_FALAR)) return {biblioteca, funcao};
        plataforma::liberar_biblioteca(biblioteca);
    }
    return {};
}

BibliotecaFala _carregar_nvda() { return _carregar_nvda_de(plataforma::diretorio_do_executavel()); }

void iniciar_fala() { _nvda = _carregar_nvda(); }

void falar(std::string_view texto) {
    if (texto.empty()) return;
    if (!_nvda) {
        falar_pelo_sistema(texto);
        return;
    }
    try {
        const std::wstring largo = texto_largo(texto);
        plataforma::chamar_falar_texto(_nvda.falar_texto, largo.c_str());
    } catch (...) {
        // Speech is optional: a failed conversion or call is not reported.
    }
}

}  // namespace lumiral
