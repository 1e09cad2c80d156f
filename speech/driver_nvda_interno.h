// The screen reader's controller library as the NVDA driver finds it, for
// the tests that point the search at folders of their own and call what it
// found. Not for the program, which only speaks (fala.h).
#pragma once

#include <array>
#include <filesystem>
#include <string_view>

namespace lumiral {

/// Tried in this order in the program's own directory: the 64-bit build of
/// the library, then the 32-bit one.
inline constexpr std::array<std::string_view, 2> NVDA_DLL_NAMES{
    "nvdaControllerClient64.dll",
    "nvdaControllerClient.dll",
};

/// The loaded library and its speaking function, or nothing.
struct BibliotecaNvda {
    void* biblioteca = nullptr;
    void* falar_texto = nullptr;  ///< nvdaController_speakText
    explicit operator bool() const { return falar_texto != nullptr; }
};

/// The search in the directory of the running executable, as the program
/// makes it.
BibliotecaNvda _carregar_nvda();

/// The same search in `diretorio`: only regular files under the names of
/// NVDA_DLL_NAMES are tried, each loaded from its absolute path; a library
/// without the speaking function is released again. An empty or relative
/// directory gives nothing.
BibliotecaNvda _carregar_nvda_de(const std::filesystem::path& diretorio);

}  // namespace lumiral
