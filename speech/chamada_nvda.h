// Calling the screen reader's speaking function once it has been found (the
// search is driver_nvda.cpp's). One small file per platform:
// chamada_nvda_linux.cpp and chamada_nvda_windows.cpp.
#pragma once

namespace lumiral::plataforma {

/// Calls a resolved `int nvdaController_speakText(const wchar_t*)` with the
/// calling convention that the screen reader's library uses on this platform
/// (stdcall on Windows) and returns its status.
int chamar_falar_texto(void* funcao, const wchar_t* texto);

}  // namespace lumiral::plataforma
