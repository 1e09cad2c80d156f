// As DLLs importadas que não são DLLs conhecidas do sistema (UxTheme, VERSION,
// OLEACC, bcrypt...) seriam procuradas primeiro na pasta do programa, antes que
// código nosso rode. O DependentLoadFlags da configuração de carga (lido desde
// o Windows 10 1607) as manda buscar só na pasta do sistema;
// SetDefaultDllDirectories faz o mesmo com o que se carregar pelo nome depois.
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
// Até o SecurityCookie, inclusive: sem a tabela de tratadores de exceção
// seguros, que uma imagem de 32 bits que não declara nenhum diria ter se o
// tamanho a incluísse.
constexpr DWORD TAMANHO_CONFIGURACAO = offsetof(IMAGE_LOAD_CONFIG_DIRECTORY32, SEHandlerTable);
#endif

constexpr IMAGE_LOAD_CONFIG_DIRECTORY _configuracao() {
    IMAGE_LOAD_CONFIG_DIRECTORY configuracao{};
    configuracao.Size = TAMANHO_CONFIGURACAO;
    // DependentLoadFlags (chamado Reserved1 nos cabeçalhos do mingw-w64).
    configuracao.Reserved1 = LOAD_LIBRARY_SEARCH_SYSTEM32;
    return configuracao;
}

}  // namespace

// O ligador faz deste símbolo o diretório de configuração de carga da imagem.
extern "C" __attribute__((used)) const IMAGE_LOAD_CONFIG_DIRECTORY _load_config_used = _configuracao();

namespace lumiral {

void restringir_busca_de_bibliotecas() {
    // Procurada, não importada: uma importação que falta impede o programa de
    // iniciar.
    using Funcao = BOOL(WINAPI*)(DWORD);
    const FARPROC endereco = GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "SetDefaultDllDirectories");
    if (endereco) reinterpret_cast<Funcao>(reinterpret_cast<void*>(endereco))(LOAD_LIBRARY_SEARCH_SYSTEM32);
}

}  // namespace lumiral
