/*
 * Speaks through a DLL looked up beside the executable. Opening tries each name until one library
 * yields the speaking function, then wraps both pointers in a driver. A null driver makes
 * iniciar_fala turn to the speech server.
 */
#include <memory>
#include <string>

#include "base/biblioteca_dinamica.h"
#include "base/texto_largo.h"
#include "speech/chamada_nvda.h"
#include "speech/driver_de_fala.h"
#include "speech/driver_nvda_interno.h"

namespace lumiral {

namespace {

constexpr const char* FUNCAO_FALAR = "nvdaController_speakText";

class DriverNvda final : public DriverDeFala {
public:
    explicit DriverNvda(BibliotecaNvda biblioteca) : _biblioteca(biblioteca) {}

    bool dizer(const std::string& texto) noexcept override {
        // An exception escaping this noexcept method would end the program, so the conversion sits
        // inside too.
        try {
            const std::wstring largo = texto_largo(texto);
            plataforma::chamar_falar_texto(_biblioteca.falar_texto, largo.c_str());
        } catch (...) {
            // A fala é opcional: nada é relatado.
        }
        return true;
    }

private:
    const BibliotecaNvda _biblioteca;
};

}  // namespace

BibliotecaNvda _carregar_nvda_de(const std::filesystem::path& diretorio) {
    // Joined to an empty path, the name would stand alone, tied to no folder.
    if (diretorio.empty()) return {};
    for (const std::string_view nome : NVDA_DLL_NAMES) {
        void* biblioteca = plataforma::carregar_biblioteca(diretorio / nome);
        if (!biblioteca) continue;
        // Stays loaded on success: DriverNvda calls through this pointer and never frees the
        // library.
        if (void* funcao = plataforma::obter_funcao(biblioteca, FUNCAO_FALAR)) return {biblioteca, funcao};
        plataforma::liberar_biblioteca(biblioteca);
    }
    return {};
}

BibliotecaNvda _carregar_nvda() { return _carregar_nvda_de(plataforma::diretorio_do_executavel()); }

std::unique_ptr<DriverDeFala> abrir_driver_nvda() {
    const BibliotecaNvda biblioteca = _carregar_nvda();
    if (!biblioteca) return nullptr;
    return std::make_unique<DriverNvda>(biblioteca);
}

}  // namespace lumiral
