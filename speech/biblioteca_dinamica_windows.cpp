// Windows: the executable's folder from GetModuleFileNameW, libraries loaded
// with LoadLibraryExW from an absolute path only, UTF-8 paths converted to
// UTF-16 for the wide API.
#include "speech/biblioteca_dinamica.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <string>
#include <vector>

namespace lumiral::plataforma {
namespace {

std::wstring _para_utf16(const std::string& texto) {
    if (texto.empty()) return {};
    const int tamanho =
        MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, texto.data(), static_cast<int>(texto.size()), nullptr, 0);
    if (tamanho <= 0) return {};
    std::wstring largo(static_cast<size_t>(tamanho), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, texto.data(), static_cast<int>(texto.size()), largo.data(),
                        tamanho);
    return largo;
}

std::string _para_utf8(const std::wstring& texto) {
    if (texto.empty()) return {};
    const int tamanho = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, texto.data(), static_cast<int>(texto.size()),
                                            nullptr, 0, nullptr, nullptr);
    if (tamanho <= 0) return {};
    std::string estreito(static_cast<size_t>(tamanho), '\0');
    WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, texto.data(), static_cast<int>(texto.size()), estreito.data(),
                        tamanho, nullptr, nullptr);
    return estreito;
}

bool _separador(wchar_t c) { return c == L'\\' || c == L'/'; }

// "C:\..." or "\\server\share\..." (also "\\?\C:\..."): nothing relative to
// the working directory or to the current drive.
bool _absoluto(const std::wstring& caminho) {
    if (caminho.size() >= 3 && caminho[1] == L':' && _separador(caminho[2])) return true;
    return caminho.size() >= 2 && _separador(caminho[0]) && _separador(caminho[1]);
}

}  // namespace

std::string diretorio_do_executavel() {
    std::vector<wchar_t> caminho(MAX_PATH);
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, caminho.data(), static_cast<DWORD>(caminho.size()));
        if (n == 0) return {};
        if (n < caminho.size()) {
            std::wstring completo(caminho.data(), n);
            const auto barra = completo.find_last_of(L"\\/");
            if (barra == std::wstring::npos) return {};
            completo.resize(barra == 2 && completo[1] == L':' ? barra + 1 : barra);  // keep "C:\"
            return _absoluto(completo) ? _para_utf8(completo) : std::string{};
        }
        if (caminho.size() >= 32768) return {};  // longest path the system allows
        caminho.resize(caminho.size() * 2);
    }
}

std::string juntar_caminho(const std::string& diretorio, const std::string& nome) {
    if (diretorio.empty()) return nome;
    const char ultimo = diretorio.back();
    if (ultimo == '\\' || ultimo == '/') return diretorio + nome;
    return diretorio + '\\' + nome;
}

bool existe(const std::string& caminho) {
    const std::wstring largo = _para_utf16(caminho);
    return !largo.empty() && GetFileAttributesW(largo.c_str()) != INVALID_FILE_ATTRIBUTES;
}

void* carregar_biblioteca(const std::string& caminho) {
    const std::wstring largo = _para_utf16(caminho);
    // A relative name would send LoadLibrary searching the working directory
    // and PATH; only a full path is ever loaded.
    if (largo.empty() || !_absoluto(largo)) return nullptr;
    // No "bad image" or "missing drive" box from the system: a file that
    // doesn't load is simply passed over.
    DWORD modo_anterior = 0;
    const BOOL modo_trocado = SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &modo_anterior);
    // The library's own dependencies are looked for beside it and in System32
    // only, never in the working directory or on PATH.
    HMODULE modulo =
        LoadLibraryExW(largo.c_str(), nullptr, LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (modo_trocado) SetThreadErrorMode(modo_anterior, nullptr);
    return reinterpret_cast<void*>(modulo);
}

void* obter_funcao(void* biblioteca, const char* nome) {
    if (biblioteca == nullptr || nome == nullptr) return nullptr;
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(biblioteca), nome));
}

void liberar_biblioteca(void* biblioteca) {
    if (biblioteca != nullptr) FreeLibrary(static_cast<HMODULE>(biblioteca));
}

int chamar_falar_texto(void* funcao, const wchar_t* texto) {
    using FalarTexto = int(__stdcall*)(const wchar_t*);
    return reinterpret_cast<FalarTexto>(funcao)(texto);
}

}  // namespace lumiral::plataforma
