// Loading a shared library from a full path and finding a function in it.
// One small implementation per platform: biblioteca_dinamica_posix.cpp (dlopen)
// and biblioteca_dinamica_windows.cpp (LoadLibraryExW).
#pragma once

#include <filesystem>

namespace lumiral::plataforma {

/// Absolute directory of the running executable, asked of the operating
/// system (never argv[0] nor the working directory). Empty when the system
/// can't tell.
std::filesystem::path diretorio_do_executavel();

/// Loads the library at exactly this absolute path (never searched for on
/// the library path or in the working directory; a relative path or a bare
/// name loads nothing). Returns an opaque handle or nullptr on any failure.
void* carregar_biblioteca(const std::filesystem::path& caminho);

/// Address of the exported, undecorated symbol, or nullptr.
void* obter_funcao(void* biblioteca, const char* nome);

/// Releases a library that turned out to be unusable.
void liberar_biblioteca(void* biblioteca);

/// Calls a resolved `int nvdaController_speakText(const wchar_t*)` with the
/// calling convention that the screen reader's library uses on this platform
/// (stdcall on Windows) and returns its status.
int chamar_falar_texto(void* funcao, const wchar_t* texto);

}  // namespace lumiral::plataforma
