// Finding and loading the screen reader's controller library: the speech
// bridge behind falar. Separate from speech/fala.h so that the window, which
// only speaks, does not see paths or libraries.
#pragma once

#include <array>
#include <string_view>

namespace lumiral {

/// Tried in this order in the program's own directory: the 64-bit build of
/// the library, then the 32-bit one.
inline constexpr std::array<std::string_view, 2> NVDA_DLL_NAMES{
    "nvdaControllerClient64.dll",
    "nvdaControllerClient.dll",
};

/// The loaded library and its speaking function, or nothing.
struct BibliotecaFala {
    void* biblioteca = nullptr;
    void* falar_texto = nullptr;  ///< nvdaController_speakText
    explicit operator bool() const { return falar_texto != nullptr; }
};

/// Looks for the library in the directory of the running executable only.
BibliotecaFala _carregar_nvda();

/// The same search in another directory: ponte_nvda_interna.h.

}  // namespace lumiral
