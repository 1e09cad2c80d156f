// Torna observável no Windows a carga de uma biblioteca substituta: quando o
// carregador a mapeia, o caminho completo de onde ela veio é acrescentado, em
// UTF-8, ao arquivo indicado em LUMIRAL_TESTE_CARGA_ARQUIVO, uma linha por
// carga. Nada acontece quando essa variável não está definida.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace {

void _anunciar_carga(HINSTANCE modulo) {
    wchar_t arquivo[MAX_PATH];
    const DWORD tamanho_arquivo = GetEnvironmentVariableW(L"LUMIRAL_TESTE_CARGA_ARQUIVO", arquivo, MAX_PATH);
    if (tamanho_arquivo == 0 || tamanho_arquivo >= MAX_PATH) return;
    wchar_t caminho[4096];
    const DWORD n = GetModuleFileNameW(modulo, caminho, 4096);
    if (n == 0 || n >= 4096) return;
    char linha[4 * 4096 + 1];
    int tamanho =
        WideCharToMultiByte(CP_UTF8, 0, caminho, static_cast<int>(n), linha, sizeof linha - 1, nullptr, nullptr);
    if (tamanho <= 0) return;
    linha[tamanho++] = '\n';
    // Só a kernel32 aqui: o DllMain roda sob a trava do carregador.
    const HANDLE f = CreateFileW(arquivo, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return;
    DWORD escritos = 0;
    WriteFile(f, linha, static_cast<DWORD>(tamanho), &escritos, nullptr);
    CloseHandle(f);
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE modulo, DWORD motivo, LPVOID) {
    if (motivo == DLL_PROCESS_ATTACH) _anunciar_carga(modulo);
    return TRUE;
}
