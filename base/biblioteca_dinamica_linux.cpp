#include "base/biblioteca_dinamica.h"

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include <system_error>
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
    // Um nome sem pasta faria o dlopen procurar no caminho de bibliotecas.
    if (!caminho.is_absolute()) return nullptr;
    std::error_code erro;
    if (!std::filesystem::is_regular_file(caminho, erro)) return nullptr;
    return dlopen(caminho.c_str(), RTLD_NOW | RTLD_LOCAL);
}

void* carregar_biblioteca_do_sistema(const std::string& nome) {
    // Uma barra em qualquer lugar faria o dlopen tomar o nome por um caminho,
    // e um caminho relativo, a partir da pasta de trabalho.
    if (nome.empty() || nome.find('/') != std::string::npos) return nullptr;
    return dlopen(nome.c_str(), RTLD_NOW | RTLD_LOCAL);
}

void* obter_funcao(void* biblioteca, const char* nome) {
    if (biblioteca == nullptr || nome == nullptr) return nullptr;
    return dlsym(biblioteca, nome);
}

void liberar_biblioteca(void* biblioteca) {
    if (biblioteca != nullptr) dlclose(biblioteca);
}

}  // namespace lumiral::plataforma
