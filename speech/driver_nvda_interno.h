// A busca do driver do NVDA, cada parte por si; o resto do programa só fala (fala.h).
#pragma once

#include <array>
#include <filesystem>
#include <string_view>

namespace lumiral {

/// Nesta ordem: a de 64 bits, depois a de 32.
inline constexpr std::array<std::string_view, 2> NVDA_DLL_NAMES{
    "nvdaControllerClient64.dll",
    "nvdaControllerClient.dll",
};

struct BibliotecaNvda {
    void* biblioteca = nullptr;
    void* falar_texto = nullptr;  ///< nvdaController_speakText
    explicit operator bool() const { return falar_texto != nullptr; }
};

/// Na pasta do executável.
BibliotecaNvda _carregar_nvda();

/// Uma biblioteca sem a função de falar é liberada; uma pasta vazia ou relativa
/// não dá nada.
BibliotecaNvda _carregar_nvda_de(const std::filesystem::path& diretorio);

}  // namespace lumiral
