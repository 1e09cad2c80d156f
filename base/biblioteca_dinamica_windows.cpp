// Os caminhos ficam em caracteres largos (std::filesystem::path) de uma
// chamada à outra.
#include "base/biblioteca_dinamica.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <string>
#include <system_error>
#include <vector>

namespace lumiral::plataforma {

std::filesystem::path diretorio_do_executavel() {
    std::vector<wchar_t> caminho(MAX_PATH);
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, caminho.data(), static_cast<DWORD>(caminho.size()));
        if (n == 0) return {};
        if (n < caminho.size()) {
            const std::filesystem::path executavel(std::wstring(caminho.data(), n));
            if (!executavel.is_absolute()) return {};
            return executavel.parent_path();
        }
        if (caminho.size() >= 32768) return {};  // o caminho mais longo que o sistema aceita
        caminho.resize(caminho.size() * 2);
    }
}

namespace {

// Sem caixa de "imagem inválida" ou de "unidade ausente" do sistema: um
// arquivo que não carrega é simplesmente deixado de lado.
HMODULE _carregar_sem_caixas(const wchar_t* nome, DWORD busca) {
    DWORD modo_anterior = 0;
    const BOOL modo_trocado = SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &modo_anterior);
    HMODULE modulo = LoadLibraryExW(nome, nullptr, busca);
    if (modo_trocado) SetThreadErrorMode(modo_anterior, nullptr);
    return modulo;
}

}  // namespace

void* carregar_biblioteca(const std::filesystem::path& caminho) {
    // Um nome relativo faria o LoadLibrary procurar na pasta de trabalho e no
    // PATH; só se carrega um caminho completo ("C:\...", "\\server\share\..."),
    // nunca um relativo à unidade atual.
    if (!caminho.is_absolute()) return nullptr;
    std::error_code erro;
    if (!std::filesystem::is_regular_file(caminho, erro)) return nullptr;
    // As dependências da biblioteca são procuradas só na pasta dela e em
    // System32, nunca na pasta de trabalho nem no PATH.
    return reinterpret_cast<void*>(
        _carregar_sem_caixas(caminho.c_str(), LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32));
}

void* carregar_biblioteca_do_sistema(const std::string& nome) {
    // Uma pasta no nome faria dele um caminho, talvez relativo.
    if (nome.empty() || nome.find_first_of("/\\:") != std::string::npos) return nullptr;
    const std::filesystem::path arquivo(nome);
    return reinterpret_cast<void*>(_carregar_sem_caixas(arquivo.c_str(), LOAD_LIBRARY_SEARCH_SYSTEM32));
}

void* obter_funcao(void* biblioteca, const char* nome) {
    if (biblioteca == nullptr || nome == nullptr) return nullptr;
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(biblioteca), nome));
}

void liberar_biblioteca(void* biblioteca) {
    if (biblioteca != nullptr) FreeLibrary(static_cast<HMODULE>(biblioteca));
}

}  // namespace lumiral::plataforma
