// Reads a running window from outside its process, as a screen reader does
// through Microsoft Active Accessibility (oleacc), and prints one JSON object
// per line on standard output.
//
//   sonda_msaa controles TITLE  every child control of the top-level window
//                               titled TITLE: its accessible name, role,
//                               state and value, its rectangle in the
//                               window's client area and its text's height
//                               (in the message font on one line and wrapped
//                               to its width, and in the heading's font)
//   sonda_msaa foco TITLE       the control that has the keyboard focus in
//                               that window's thread, described the same way
//   sonda_msaa area             the clipboard's CF_UNICODETEXT
//
// Non-ASCII characters are written as \uXXXX escapes, so the output is
// plain ASCII whatever the console's code page. Exit status 1 when the
// window is not found, 2 on wrong use.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <oleacc.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

/// The heading's size, in points.
constexpr int PONTOS_TITULO = 16;

std::string json(const std::wstring& texto) {
    std::string saida = "\"";
    for (const wchar_t c : texto) {
        if (c == L'"' || c == L'\\') {
            saida += '\\';
            saida += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7F) {
            saida += static_cast<char>(c);
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
            saida += escape;
        }
    }
    return saida + "\"";
}

std::wstring texto_bstr(BSTR texto) {
    std::wstring saida = texto ? std::wstring(texto, SysStringLen(texto)) : std::wstring();
    SysFreeString(texto);
    return saida;
}

std::wstring texto_da_janela(HWND janela) {
    std::vector<wchar_t> texto(static_cast<size_t>(GetWindowTextLengthW(janela)) + 2);
    const int tamanho = GetWindowTextW(janela, texto.data(), static_cast<int>(texto.size()));
    return std::wstring(texto.data(), tamanho > 0 ? static_cast<size_t>(tamanho) : 0);
}

std::wstring classe(HWND janela) {
    wchar_t nome[256] = {};
    GetClassNameW(janela, nome, 255);
    return nome;
}

// IAccessible's interface identifier, spelled out: mingw-w64's import of it
// from oleacc resolves to the import thunk, not to the GUID.
const GUID IID_ACESSIVEL = {0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

/// The screen's scaling. Wine has one for all monitors, and its
/// GetDpiForWindow answers 96 for another process's window.
UINT dpi_da_tela() {
    HDC dc = GetDC(nullptr);
    const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(nullptr, dc);
    return static_cast<UINT>(dpi);
}

/// The font that a control shows its text in is the program's own (a font
/// handle means nothing in another process): the system's message font at
/// the screen's scaling, which the toolkit gives every control, or the
/// heading's font of `pontos` points in bold.
HFONT fonte_da_janela(int pontos) {
    const UINT dpi = dpi_da_tela();
    NONCLIENTMETRICSW metricas{};
    metricas.cbSize = sizeof metricas;
    SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metricas, &metricas, 0, dpi);
    LOGFONTW fonte = metricas.lfMessageFont;
    if (pontos > 0) {
        fonte.lfHeight = -MulDiv(pontos, static_cast<int>(dpi), 72);
        fonte.lfWeight = FW_BOLD;
    }
    return CreateFontIndirectW(&fonte);
}

/// Height of the control's own text in that font, on one line or wrapped to
/// the control's width. An empty text counts as one line.
long altura_do_texto(const std::wstring& texto, long largura, bool quebra, int pontos) {
    HDC dc = GetDC(nullptr);
    HFONT fonte = fonte_da_janela(pontos);
    HGDIOBJ anterior = SelectObject(dc, fonte);
    RECT area{0, 0, largura, 0};
    const std::wstring medido = texto.empty() ? std::wstring(L"Ag") : texto;
    const UINT formato = DT_CALCRECT | DT_NOPREFIX | (quebra ? DT_WORDBREAK : DT_SINGLELINE);
    DrawTextW(dc, medido.c_str(), static_cast<int>(medido.size()), &area, formato);
    SelectObject(dc, anterior);
    DeleteObject(fonte);
    ReleaseDC(nullptr, dc);
    return area.bottom - area.top;
}

std::string descrever(HWND controle, HWND topo) {
    std::string saida = "{\"classe\":" + json(classe(controle));
    const std::wstring texto = texto_da_janela(controle);
    saida += ",\"texto\":" + json(texto);
    saida += ",\"visivel\":" + std::string(IsWindowVisible(controle) ? "true" : "false");

    IAccessible* acessivel = nullptr;
    if (SUCCEEDED(AccessibleObjectFromWindow(controle, static_cast<DWORD>(OBJID_CLIENT), IID_ACESSIVEL,
                                             reinterpret_cast<void**>(&acessivel))) &&
        acessivel) {
        VARIANT eu;
        VariantInit(&eu);
        eu.vt = VT_I4;
        eu.lVal = CHILDID_SELF;
        BSTR nome = nullptr, valor = nullptr;
        const HRESULT tem_nome = acessivel->get_accName(eu, &nome);
        saida += ",\"nome\":" + (tem_nome == S_OK ? json(texto_bstr(nome)) : std::string("null"));
        const HRESULT tem_valor = acessivel->get_accValue(eu, &valor);
        saida += ",\"valor\":" + (tem_valor == S_OK ? json(texto_bstr(valor)) : std::string("null"));
        VARIANT papel, estado;
        VariantInit(&papel);
        VariantInit(&estado);
        long numero_papel = -1, bits_estado = 0;
        if (acessivel->get_accRole(eu, &papel) == S_OK && papel.vt == VT_I4) numero_papel = papel.lVal;
        if (acessivel->get_accState(eu, &estado) == S_OK && estado.vt == VT_I4) bits_estado = estado.lVal;
        VariantClear(&papel);
        VariantClear(&estado);
        saida += ",\"papel\":" + std::to_string(numero_papel) + ",\"estado\":" + std::to_string(bits_estado);
        acessivel->Release();
    }

    RECT retangulo{};
    GetWindowRect(controle, &retangulo);
    MapWindowPoints(HWND_DESKTOP, topo, reinterpret_cast<POINT*>(&retangulo), 2);
    RECT cliente{};
    GetClientRect(topo, &cliente);
    const long largura = retangulo.right - retangulo.left;
    char numeros[320];
    std::snprintf(numeros, sizeof numeros,
                  ",\"x\":%ld,\"y\":%ld,\"largura\":%ld,\"altura\":%ld,\"cliente_largura\":%ld,"
                  "\"cliente_altura\":%ld,\"altura_texto\":%ld,\"altura_texto_quebrado\":%ld,"
                  "\"altura_texto_titulo\":%ld,\"dpi\":%u",
                  retangulo.left, retangulo.top, largura, retangulo.bottom - retangulo.top, cliente.right,
                  cliente.bottom, altura_do_texto(texto, largura, false, 0),
                  altura_do_texto(texto, largura, true, 0),
                  altura_do_texto(texto, largura, false, PONTOS_TITULO), dpi_da_tela());
    saida += numeros;
    const LONG_PTR estilo = GetWindowLongPtrW(controle, GWL_STYLE);
    saida += ",\"grupo\":" + std::string((estilo & BS_TYPEMASK) == BS_GROUPBOX && classe(controle) == L"Button"
                                             ? "true"
                                             : "false");
    return saida + "}";
}

BOOL CALLBACK juntar(HWND janela, LPARAM lista) {
    reinterpret_cast<std::vector<HWND>*>(lista)->push_back(janela);
    return TRUE;
}

HWND janela_de(const wchar_t* titulo) {
    for (int tentativa = 0; tentativa < 100; ++tentativa) {
        if (HWND janela = FindWindowW(nullptr, titulo)) return janela;
        Sleep(50);
    }
    return nullptr;
}

int area_de_transferencia() {
    for (int tentativa = 0; tentativa < 50; ++tentativa) {
        if (OpenClipboard(nullptr)) {
            std::wstring texto;
            const bool tem = IsClipboardFormatAvailable(CF_UNICODETEXT);
            if (HANDLE dados = tem ? GetClipboardData(CF_UNICODETEXT) : nullptr) {
                if (const auto* largo = static_cast<const wchar_t*>(GlobalLock(dados))) {
                    texto = largo;
                    GlobalUnlock(dados);
                }
            }
            CloseClipboard();
            std::printf("{\"tem_texto\":%s,\"texto\":%s}\n", tem ? "true" : "false", json(texto).c_str());
            return 0;
        }
        Sleep(50);
    }
    std::printf("{\"erro\":\"clipboard busy\"}\n");
    return 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) return 2;
    // Rectangles and fonts as the program itself sees them, at the screen's
    // real scaling.
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    const std::wstring comando = argv[1];
    if (comando == L"area") return area_de_transferencia();
    if (argc < 3) return 2;
    CoInitialize(nullptr);
    HWND topo = janela_de(argv[2]);
    if (!topo) {
        std::printf("{\"erro\":\"window not found\"}\n");
        return 1;
    }
    if (comando == L"controles") {
        std::vector<HWND> filhos;
        EnumChildWindows(topo, juntar, reinterpret_cast<LPARAM>(&filhos));
        for (HWND filho : filhos) std::printf("%s\n", descrever(filho, topo).c_str());
    } else if (comando == L"foco") {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        if (!GetGUIThreadInfo(GetWindowThreadProcessId(topo, nullptr), &info) || !info.hwndFocus) {
            std::printf("{\"erro\":\"no focus\"}\n");
        } else {
            std::printf("%s\n", descrever(info.hwndFocus, topo).c_str());
        }
    } else {
        return 2;
    }
    std::fflush(stdout);
    return 0;
}
