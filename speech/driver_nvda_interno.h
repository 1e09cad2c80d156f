// A biblioteca de controle do leitor de telas como o driver do NVDA a acha,
// com a busca apontada para outras pastas e a chamada do que ela achou. Não é
// para o resto do programa, que só fala (fala.h).
#pragma once

#include <array>
#include <filesystem>
#include <string_view>

namespace lumiral {

/// Tentadas nesta ordem na própria pasta do programa: a versão de 64 bits da
/// biblioteca, depois a de 32 bits.
inline constexpr std::array<std::string_view, 2> NVDA_DLL_NAMES{
    "nvdaControllerClient64.dll",
    "nvdaControllerClient.dll",
};

/// A biblioteca carregada e a função de falar dela, ou nada.
struct BibliotecaNvda {
    void* biblioteca = nullptr;
    void* falar_texto = nullptr;  ///< nvdaController_speakText
    explicit operator bool() const { return falar_texto != nullptr; }
};

/// A busca na pasta do executável em execução, como o programa a faz.
BibliotecaNvda _carregar_nvda();

/// A mesma busca em `diretorio`: só se tentam arquivos comuns com os nomes de
/// NVDA_DLL_NAMES, cada um carregado pelo caminho absoluto; uma biblioteca sem
/// a função de falar é liberada de novo. Uma pasta vazia ou relativa não dá
/// nada.
BibliotecaNvda _carregar_nvda_de(const std::filesystem::path& diretorio);

}  // namespace lumiral
