// dlopen/dlsym. The screen reader's library never exists here, so users hear
// nothing; the same search runs so that it can be tested with stand-ins.
#include "speech/biblioteca_dinamica.h"

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include <vector>

namespace lumiral::plataforma {

std::filesystem::path diretorio_do_executavel() {
    std::vector<char> caminho(PATH_MAX + 1);
    const ssize_t tamanho = readlink("/proc/self/exe", caminho.data(), caminho.size() - 1);
    if (tamanho <= 0) return {};
    const std::filesystem::path executavel(std::string(caminho.data(), static_cast<std::size_t>(tamanho)));
    if (!executavel.is_absolute()) return {};
    return executavel.parent_path();
}

void* carregar_biblioteca(const std::filesystem::path& caminho) {
    // A name without a folder would send dlopen searching the library path.
    if (!caminho.is_absolute()) return nullptr;
    return dlopen(caminho.c_str(), RTLD_NOW | RTLD_LOCAL);
}

void* obter_funcao(void* biblioteca, const char* nome) { return dlsym(biblioteca, nome); }

void liberar_biblioteca(void* biblioteca) { dlclose(biblioteca); }

int chamar_falar_texto(void* funcao, const wchar_t* texto) {
    using Falar = int (*)(const wchar_t*);
    return reinterpret_cast<Falar>(funcao)(texto);
}

}  // namespace lumiral::plataforma
