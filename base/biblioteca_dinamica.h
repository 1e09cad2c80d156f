// The one loader of shared libraries: the screen reader's library by its
// full path, the system's libraries (libcurl, libspeechd) by their soname,
// and a function found in either. One small implementation per platform:
// biblioteca_dinamica_linux.cpp (dlopen) and biblioteca_dinamica_windows.cpp
// (LoadLibraryExW).
#pragma once

#include <filesystem>
#include <string>

namespace lumiral::plataforma {

/// Absolute directory of the running executable, asked of the operating
/// system (never argv[0] nor the working directory). Empty when the system
/// can't tell.
std::filesystem::path diretorio_do_executavel();

/// Loads the library at exactly this absolute path (never searched for on
/// the library path or in the working directory; a relative path or a bare
/// name loads nothing), and only when it is a regular file: opening anything
/// else under the name (a FIFO, a device) may block. Its own dependencies are
/// looked for where the system keeps libraries, never in the working
/// directory. Returns an opaque handle or nullptr on any failure.
void* carregar_biblioteca(const std::filesystem::path& caminho);

/// Loads a library of the system by its file name alone (a soname such as
/// "libcurl.so.4"), found by the system's loader as a linked library would
/// be: on Windows in the system folder only. A name with a folder in it, or
/// an empty one, loads nothing. Returns an opaque handle or nullptr.
void* carregar_biblioteca_do_sistema(const std::string& nome);

/// Address of the exported, undecorated symbol, or nullptr.
void* obter_funcao(void* biblioteca, const char* nome);

/// Releases a library that turned out to be unusable.
void liberar_biblioteca(void* biblioteca);

}  // namespace lumiral::plataforma
