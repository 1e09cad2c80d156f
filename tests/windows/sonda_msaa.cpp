// Reads a running window from outside its process, as a screen reader does
// through Microsoft Active Accessibility (oleacc), and prints one JSON object
// per line on standard output.
//
//   sonda_msaa controles TITLE  every child control of the top-level window
//                               titled TITLE: its accessible name, role,
//                               state and value, its rectangle in the
//                               window's client area and the part of it in
//                               view (cut by each window it lies in), its
//                               text's height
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

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

/// The heading's size, in points, beside a message font of
/// PONTOS_FONTE_PADRAO; it grows in the same ratio with a larger one.
constexpr double PONTOS_TITULO = 16, PONTOS_FONTE_PADRAO = 10;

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
/// the screen's scaling, which the toolkit gives every control, or, for the
/// heading, the same in bold, PONTOS_TITULO points or more in proportion.
HFONT fonte_da_janela(bool titulo) {
    const UINT dpi = dpi_da_tela();
    NONCLIENTMETRICSW metricas{};
    metricas.cbSize = sizeof metricas;
    SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metricas, &metricas, 0, dpi);
    LOGFONTW fonte = metricas.lfMessageFont;
    if (titulo) {
        const double pontos_sistema = -fonte.lfHeight * 72.0 / dpi;
        const double pontos = std::max(PONTOS_TITULO, pontos_sistema * PONTOS_TITULO / PONTOS_FONTE_PADRAO);
        fonte.lfHeight = -static_cast<LONG>(pontos * dpi / 72.0 + 0.5);
        fonte.lfWeight = FW_BOLD;
    }
    return CreateFontIndirectW(&fonte);
}

/// Size of the control's own text in that font, on one line or wrapped to
/// the control's width as a static control wraps it (a static control made
/// to wrap as an edit control breaks a word wider than its line). An empty
/// text counts as one line.
SIZE medida_do_texto(const std::wstring& texto, long largura, bool quebra, bool titulo, bool como_edicao) {
    HDC dc = GetDC(nullptr);
    HFONT fonte = fonte_da_janela(titulo);
    HGDIOBJ anterior = SelectObject(dc, fonte);
    RECT area{0, 0, largura, 0};
    const std::wstring medido = texto.empty() ? std::wstring(L"Ag") : texto;
    const UINT formato = DT_CALCRECT | DT_NOPREFIX | (quebra ? DT_WORDBREAK : DT_SINGLELINE) |
                         (quebra && como_edicao ? DT_EDITCONTROL : 0);
    DrawTextW(dc, medido.c_str(), static_cast<int>(medido.size()), &area, formato);
    SelectObject(dc, anterior);
    DeleteObject(fonte);
    ReleaseDC(nullptr, dc);
    return SIZE{area.right - area.left, area.bottom - area.top};
}

long altura_do_texto(const std::wstring& texto, long largura, bool quebra, bool titulo, bool como_edicao = false) {
    return medida_do_texto(texto, largura, quebra, titulo, como_edicao).cy;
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
    // What is drawn of it: cut by the client area of each window it lies in
    // (a scrolled panel shows only part of its content).
    RECT visivel = retangulo;
    for (HWND pai = GetParent(controle); pai; pai = pai == topo ? nullptr : GetParent(pai)) {
        RECT cliente_pai{};
        GetClientRect(pai, &cliente_pai);
        MapWindowPoints(pai, HWND_DESKTOP, reinterpret_cast<POINT*>(&cliente_pai), 2);
        if (!IntersectRect(&visivel, &visivel, &cliente_pai)) SetRectEmpty(&visivel);
    }
    MapWindowPoints(HWND_DESKTOP, topo, reinterpret_cast<POINT*>(&retangulo), 2);
    if (!IsRectEmpty(&visivel)) MapWindowPoints(HWND_DESKTOP, topo, reinterpret_cast<POINT*>(&visivel), 2);
    RECT cliente{};
    GetClientRect(topo, &cliente);
    const long largura = retangulo.right - retangulo.left;
    const bool como_edicao =
        classe(controle) == L"Static" && (GetWindowLongPtrW(controle, GWL_STYLE) & SS_EDITCONTROL) != 0;
    const SIZE quebrado = medida_do_texto(texto, largura, true, false, como_edicao);
    char numeros[520];
    std::snprintf(numeros, sizeof numeros,
                  ",\"x\":%ld,\"y\":%ld,\"largura\":%ld,\"altura\":%ld,\"cliente_largura\":%ld,"
                  "\"cliente_altura\":%ld,\"altura_texto\":%ld,\"altura_texto_quebrado\":%ld,"
                  "\"altura_texto_titulo\":%ld,\"dpi\":%u,\"visivel_x\":%ld,\"visivel_y\":%ld,"
                  "\"visivel_largura\":%ld,\"visivel_altura\":%ld,\"largura_texto_quebrado\":%ld",
                  retangulo.left, retangulo.top, largura, retangulo.bottom - retangulo.top, cliente.right,
                  cliente.bottom, altura_do_texto(texto, largura, false, false),
                  quebrado.cy, altura_do_texto(texto, largura, false, true),
                  dpi_da_tela(), visivel.left, visivel.top, visivel.right - visivel.left,
                  visivel.bottom - visivel.top, quebrado.cx);
    saida += numeros;
    // The top-level window's rectangle and the screen's work area, as
    // Windows tells them to the program (screen coordinates).
    RECT janela{}, trabalho{};
    GetWindowRect(topo, &janela);
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &trabalho, 0);
    std::snprintf(numeros, sizeof numeros,
                  ",\"janela\":[%ld,%ld,%ld,%ld],\"trabalho\":[%ld,%ld,%ld,%ld]", janela.left, janela.top,
                  janela.right - janela.left, janela.bottom - janela.top, trabalho.left, trabalho.top,
                  trabalho.right - trabalho.left, trabalho.bottom - trabalho.top);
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
