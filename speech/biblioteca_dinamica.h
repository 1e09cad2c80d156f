// Loading a shared library from a full path and finding a function in it.
// One small implementation per platform: biblioteca_dinamica_posix.cpp (dlopen)
// and biblioteca_dinamica_windows.cpp (LoadLibraryExW).
#pragma once

#include <string>

namespace lumiral::plataforma {

/// Absolute directory of the running executable, asked of the operating
/// system (never argv[0] nor the working directory). UTF-8. Empty when the
/// system can't tell.
std::string diretorio_do_executavel();

/// Joins a directory and a file name with the platform's separator.
std::string juntar_caminho(const std::string& diretorio, const std::string& nome);

/// True when something exists at the path (a file of any kind).
bool existe(const std::string& caminho);

/// Loads the library at exactly this full path (never searched for on the
/// library path or in the working directory). Returns an opaque handle or
/// nullptr on any failure.
void* carregar_biblioteca(const std::string& caminho);

/// Address of the exported, undecorated symbol, or nullptr.
void* obter_funcao(void* biblioteca, const char* nome);

/// Releases a library that turned out to be unusable.
void liberar_biblioteca(void* biblioteca);

/// Calls a resolved `int nvdaController_speakText(const wchar_t*)` with the
/// calling convention that the screen reader's library uses on this platform
/// (stdcall on Windows) and returns its status.
int chamar_falar_texto(void* funcao, const wchar_t* texto);

}  // namespace lumiral::plataforma
