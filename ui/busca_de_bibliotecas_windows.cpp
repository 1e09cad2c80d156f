// Windows: the DLLs that lumiral.exe imports are resolved by the loader before
// any of our code runs, and those that are not on the system's known-DLL list
// (UxTheme, VERSION, OLEACC, bcrypt...) would be taken from the program's
// folder first. The image's load configuration tells the loader to resolve
// them from the system folder only (its DependentLoadFlags field, read by
// Windows 10 1607 and later; the image's header asks for Windows 10, so that
// older ones, which ignore the field, refuse to start it); SetDefaultDllDirectories
// then does the same for what is loaded by name later.
#include "ui/busca_de_bibliotecas.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstddef>

namespace {

#ifdef _WIN64
constexpr DWORD TAMANHO_CONFIGURACAO = sizeof(IMAGE_LOAD_CONFIG_DIRECTORY64);
#else
// Up to the security cookie: without the safe exception handler table, which
// a 32-bit image that declares none would otherwise claim to have.
constexpr DWORD TAMANHO_CONFIGURACAO = offsetof(IMAGE_LOAD_CONFIG_DIRECTORY32, SEHandlerTable);
#endif

constexpr IMAGE_LOAD_CONFIG_DIRECTORY _configuracao() {
    IMAGE_LOAD_CONFIG_DIRECTORY configuracao{};
    configuracao.Size = TAMANHO_CONFIGURACAO;
    // DependentLoadFlags (called Reserved1 in mingw-w64's headers).
    configuracao.Reserved1 = LOAD_LIBRARY_SEARCH_SYSTEM32;
    return configuracao;
}

}  // namespace

// The linker makes the image's load configuration directory of this symbol.
extern "C" __attribute__((used)) const IMAGE_LOAD_CONFIG_DIRECTORY _load_config_used = _configuracao();

namespace lumiral {

void restringir_busca_de_bibliotecas() {
    // Looked up rather than imported: Windows 7 has it only with an update,
    // and a missing import would keep the program from starting at all.
    using Funcao = BOOL(WINAPI*)(DWORD);
    const FARPROC endereco = GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "SetDefaultDllDirectories");
    if (endereco) reinterpret_cast<Funcao>(reinterpret_cast<void*>(endereco))(LOAD_LIBRARY_SEARCH_SYSTEM32);
}

}  // namespace lumiral
