// dlopen/dlsym. The screen reader's library never exists here, so users hear
// nothing; the same search runs so that it can be tested with stand-ins.
#include "speech/biblioteca_dinamica.h"

#include <dlfcn.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace lumiral::plataforma {

std::string diretorio_do_executavel() {
    std::vector<char> caminho(PATH_MAX + 1);
    const ssize_t tamanho = readlink("/proc/self/exe", caminho.data(), caminho.size() - 1);
    if (tamanho <= 0) return {};
    std::string texto(caminho.data(), static_cast<std::size_t>(tamanho));
    const auto barra = texto.rfind('/');
    if (barra == std::string::npos) return {};
    return barra == 0 ? "/" : texto.substr(0, barra);
}

std::string juntar_caminho(const std::string& diretorio, const std::string& nome) {
    if (!diretorio.empty() && diretorio.back() == '/') return diretorio + nome;
    return diretorio + "/" + nome;
}

bool existe(const std::string& caminho) {
    struct stat informacao;
    return stat(caminho.c_str(), &informacao) == 0;
}

void* carregar_biblioteca(const std::string& caminho) {
    // A path with a slash is opened as it is, never searched for.
    if (caminho.find('/') == std::string::npos) return nullptr;
    return dlopen(caminho.c_str(), RTLD_NOW | RTLD_LOCAL);
}

void* obter_funcao(void* biblioteca, const char* nome) { return dlsym(biblioteca, nome); }

void liberar_biblioteca(void* biblioteca) { dlclose(biblioteca); }

int chamar_falar_texto(void* funcao, const wchar_t* texto) {
    using Falar = int (*)(const wchar_t*);
    return reinterpret_cast<Falar>(funcao)(texto);
}

}  // namespace lumiral::plataforma
