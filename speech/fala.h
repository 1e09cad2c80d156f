// Speech through the screen reader's controller library when it sits beside
// the program, otherwise through the desktop's speech server while a screen
// reader runs (fala_sistema.h). Silent when neither is there; never fails.
#pragma once

#include <array>
#include <string>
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

/// The same search in a given directory (the tests point it at folders of
/// their own).
BibliotecaFala _carregar_nvda_de(const std::string& diretorio);

/// Settles the process's speech bridge, and without it loads the speech
/// server's client library; call once at start, before any window or thread
/// exists.
void iniciar_fala();

/// Speaks a UTF-8 text through the bridge, or without one through the
/// desktop's speech server. Does nothing for an empty text. Call on the UI
/// thread only.
void falar(std::string_view texto);

/// The UTF-8 text as the platform's wide characters (UTF-16 where wchar_t has
/// 16 bits, UTF-32 elsewhere); malformed bytes become U+FFFD.
std::wstring _para_texto_largo(std::string_view texto);

}  // namespace lumiral
