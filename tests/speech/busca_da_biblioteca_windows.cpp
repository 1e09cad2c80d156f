// Windows: a construção põe os substitutos das duas arquiteturas em
// "artefatos", ao lado deste programa de teste; o carregador diz os caminhos
// na forma dele (no Wine, com a unidade do sistema de arquivos do Unix), que
// se compara com o esperado pelo arquivo, não pelo texto.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstdlib>
#include <stdexcept>

#include "base/biblioteca_dinamica.h"
#include "tests/speech/busca_da_biblioteca.h"

namespace lumiral::teste {

namespace {

fs::path _dos_artefatos(const wchar_t* nome) {
    return plataforma::diretorio_do_executavel() / L"artefatos" / nome;
}

}  // namespace

fs::path artefato(Arquivo tipo) {
    switch (tipo) {
        case Arquivo::GRAVADORA: return _dos_artefatos(PROGRAMA_DE_64_BITS ? L"gravadora_64.dll" : L"gravadora_32.dll");
        case Arquivo::GRAVADORA_64: return _dos_artefatos(L"gravadora_64.dll");
        case Arquivo::GRAVADORA_32: return _dos_artefatos(L"gravadora_32.dll");
        case Arquivo::SEM_FALA: return _dos_artefatos(L"sem_fala.dll");
        default: return {};
    }
}

const bool TEM_FIFO = false;

std::function<bool()> vigiar_fifo(const fs::path&) {
    throw std::logic_error("o sistema de arquivos do Windows não tem pipes com nome");
}

fs::path nova_pasta_temporaria() {
    static int contador = 0;
    const fs::path pasta =
        fs::temp_directory_path() /
        ("lumiral-fala-windows-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++contador));
    fs::remove_all(pasta);
    fs::create_directories(pasta);
    return pasta;
}

void definir_ambiente(const char* nome, const fs::path& valor) {
    _wputenv_s(fs::u8path(nome).c_str(), valor.c_str());
}

std::string arquivo_de(void* endereco) {
    HMODULE modulo = nullptr;
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            static_cast<LPCWSTR>(endereco), &modulo))
        return {};
    std::wstring caminho(32768, L'\0');
    caminho.resize(GetModuleFileNameW(modulo, caminho.data(), static_cast<DWORD>(caminho.size())));
    return fs::path(caminho).u8string();
}

bool mesmo_arquivo(const std::string& carregado, const fs::path& esperado) {
    std::error_code erro;
    return fs::equivalent(fs::u8path(carregado), esperado, erro);
}

bool ainda_carregada(const fs::path& caminho) { return GetModuleHandleW(caminho.c_str()) != nullptr; }

// Sempre carregada, em todo processo.
const char* const BIBLIOTECA_DO_SISTEMA = "kernel32.dll";

std::vector<fs::path> outras_formas_relativas(const fs::path& arquivo) {
    return {
        fs::path(arquivo.root_name()) += arquivo.filename(),             // "Z:nome", na pasta atual da unidade
        arquivo.root_directory() / arquivo.relative_path(),              // "\...\nome", na unidade atual
    };
}

}  // namespace lumiral::teste
