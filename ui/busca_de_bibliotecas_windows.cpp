// Windows: o carregador resolve as DLLs que o lumiral.exe importa antes que
// qualquer código nosso rode, e as que não estão na lista de DLLs conhecidas
// do sistema (UxTheme, VERSION, OLEACC, bcrypt...) seriam procuradas primeiro
// na pasta do programa. A configuração de carga da imagem manda o carregador
// resolvê-las só a partir da pasta do sistema (o campo DependentLoadFlags, que
// o Windows 10 1607 e os mais novos leem; o cabeçalho da imagem pede o
// Windows 10, para que os mais antigos, que ignoram o campo, se recusem a
// iniciá-la); depois, SetDefaultDllDirectories faz o mesmo com o que for
// carregado pelo nome mais tarde.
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
    // Procurada em vez de importada, do tempo em que o programa ainda
    // iniciava no Windows 7, que só a tem com uma atualização (uma importação
    // ausente impediria o programa de iniciar). Desde que o cabeçalho da
    // imagem pede o Windows 10, ela está sempre lá; procurá-la não custa nada.
    using Funcao = BOOL(WINAPI*)(DWORD);
    const FARPROC endereco = GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "SetDefaultDllDirectories");
    if (endereco) reinterpret_cast<Funcao>(reinterpret_cast<void*>(endereco))(LOAD_LIBRARY_SEARCH_SYSTEM32);
}

}  // namespace lumiral
