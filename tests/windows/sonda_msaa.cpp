// Lê uma janela em execução de fora do processo dela, como um leitor de telas
// faz pela Microsoft Active Accessibility (oleacc), e escreve um objeto JSON
// por linha na saída padrão.
//
//   sonda_msaa controles TITULO  cada controle filho da janela principal de
//                                título TITULO: o nome acessível, o papel, o
//                                estado e o valor, o retângulo na área cliente
//                                da janela e a parte dele à vista (cortada por
//                                cada janela em que ele está), a altura do texto
//                                (na fonte de mensagens numa linha e quebrado
//                                na largura dele, e na fonte do título)
//   sonda_msaa foco TITULO       o controle com o foco do teclado na linha de
//                                execução dessa janela, descrito do mesmo jeito
//   sonda_msaa area              o CF_UNICODETEXT da área de transferência
//
// Caracteres fora do ASCII são escritos como escapes \uXXXX, e assim a saída
// é ASCII puro seja qual for a página de código do console. Estado de saída 1
// quando a janela não é encontrada, 2 num uso errado.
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

/// O tamanho do título, em pontos, ao lado de uma fonte de mensagens de
/// PONTOS_FONTE_PADRAO; cresce na mesma proporção com uma maior.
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

// O identificador da interface IAccessible, escrito por extenso: a importação
// dele da oleacc pelo mingw-w64 resolve para o thunk de importação, não para o GUID.
const GUID IID_ACESSIVEL = {0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

/// A escala da tela. O Wine tem uma para todos os monitores, e o
/// GetDpiForWindow dele responde 96 para a janela de outro processo.
UINT dpi_da_tela() {
    HDC dc = GetDC(nullptr);
    const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(nullptr, dc);
    return static_cast<UINT>(dpi);
}

/// A fonte em que um controle mostra o texto é a do próprio programa (um handle
/// de fonte não quer dizer nada em outro processo): a fonte de mensagens do
/// sistema na escala da tela, que o toolkit dá a todo controle, ou, para o
/// título, a mesma em negrito, com PONTOS_TITULO pontos ou mais, na proporção.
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

/// Tamanho do texto do próprio controle nessa fonte, numa linha ou quebrado na
/// largura do controle como um controle estático o quebra (um controle
/// estático feito para quebrar como um controle de edição parte uma palavra
/// mais larga que a sua linha). Um texto vazio conta como uma linha.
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
    // O que é desenhado dele: cortado pela área cliente de cada janela em que ele
    // está (um painel com rolagem mostra só parte do seu conteúdo).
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
    // O retângulo da janela principal e a área de trabalho da tela, como o
    // Windows os informa ao programa (coordenadas de tela).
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
    // Retângulos e fontes como o próprio programa os vê, na escala real da tela.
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
