// Um controle estático desenha com DrawText: a mesma chamada, com o estilo e a
// fonte dele, dá a altura.
#include "ui/quebra_de_linha.h"

#include <algorithm>
#include <vector>

#include <windows.h>
#include <wx/stattext.h>

namespace lumiral {
namespace {

void _quebrar(HWND controle) {
    // Um controle estático só quebra as linhas entre palavras e corta uma
    // palavra mais larga que a linha; feito para quebrar como um controle de
    // edição, ele quebra também uma palavra assim.
    SetWindowLongW(controle, GWL_STYLE, GetWindowLongW(controle, GWL_STYLE) | SS_EDITCONTROL);
}

int _altura_com_quebra(HWND controle, int largura) {
    std::vector<wchar_t> texto(static_cast<size_t>(GetWindowTextLengthW(controle)) + 2);
    const int tamanho = GetWindowTextW(controle, texto.data(), static_cast<int>(texto.size()));
    const bool vazio = tamanho <= 0;
    HDC dc = GetDC(controle);
    HGDIOBJ anterior = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(controle, WM_GETFONT, 0, 0)));
    RECT area{0, 0, largura > 0 ? largura : 0, 0};
    UINT formato = DT_CALCRECT | DT_EXPANDTABS | (largura > 0 ? DT_WORDBREAK : 0);
    const LONG estilo = GetWindowLongW(controle, GWL_STYLE);
    if (estilo & SS_NOPREFIX) formato |= DT_NOPREFIX;
    if (largura > 0 && (estilo & SS_EDITCONTROL)) formato |= DT_EDITCONTROL;
    DrawTextW(dc, vazio ? L" " : texto.data(), vazio ? 1 : tamanho, &area, formato);
    SelectObject(dc, anterior);
    ReleaseDC(controle, dc);
    return std::max(1L, area.bottom - area.top);
}

RECT _retangulo_em(HWND controle, HWND janela) {
    RECT retangulo{};
    GetWindowRect(controle, &retangulo);
    MapWindowPoints(HWND_DESKTOP, janela, reinterpret_cast<POINT*>(&retangulo), 2);
    return retangulo;
}

bool _texto_estatico(HWND controle) {
    wchar_t classe[16] = {};
    GetClassNameW(controle, classe, 16);
    const LONG tipo = GetWindowLongW(controle, GWL_STYLE) & SS_TYPEMASK;
    return lstrcmpiW(classe, L"Static") == 0 && tipo != SS_ICON && tipo != SS_BITMAP &&
           GetWindowTextLengthW(controle) > 0;
}

/// Um texto que já não cabe na sua altura a estica, desce os botões e aumenta a
/// caixa, centrada onde estava e dentro da área de trabalho. A caixa já está
/// montada e ainda não foi desenhada.
void _ajustar_caixa(HWND caixa) {
    std::vector<HWND> filhos;
    for (HWND filho = GetWindow(caixa, GW_CHILD); filho; filho = GetWindow(filho, GW_HWNDNEXT)) {
        filhos.push_back(filho);
    }
    int crescimento = 0;
    for (HWND texto : filhos) {
        if (!_texto_estatico(texto)) continue;
        _quebrar(texto);
        const RECT antes = _retangulo_em(texto, caixa);
        const int falta = _altura_com_quebra(texto, antes.right - antes.left) - (antes.bottom - antes.top);
        if (falta <= 0) continue;
        SetWindowPos(texto, nullptr, 0, 0, antes.right - antes.left, antes.bottom - antes.top + falta,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        for (HWND outro : filhos) {
            const RECT lugar = _retangulo_em(outro, caixa);
            if (outro == texto || lugar.top < antes.bottom) continue;
            SetWindowPos(outro, nullptr, lugar.left, lugar.top + falta, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        crescimento += falta;
    }
    if (crescimento == 0) return;
    RECT janela{};
    GetWindowRect(caixa, &janela);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(caixa, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& trabalho = monitor.rcWork;
    const int altura = janela.bottom - janela.top + crescimento;
    const int topo =
        std::max<int>(trabalho.top, std::min<int>(janela.top - crescimento / 2, trabalho.bottom - altura));
    SetWindowPos(caixa, nullptr, janela.left, topo, janela.right - janela.left, altura,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

/// Depois de WM_INITDIALOG os controles estão no lugar e nada está na tela. A
/// ativação da caixa não serve: pode vir no meio da montagem.
LRESULT CALLBACK _apos_mensagem(int codigo, WPARAM parametro, LPARAM dados) {
    const auto* mensagem = reinterpret_cast<const CWPRETSTRUCT*>(dados);
    if (codigo == HC_ACTION && mensagem->message == WM_INITDIALOG) {
        wchar_t classe[16] = {};
        GetClassNameW(mensagem->hwnd, classe, 16);
        if (lstrcmpW(classe, L"#32770") == 0) _ajustar_caixa(mensagem->hwnd);
    }
    return CallNextHookEx(nullptr, codigo, parametro, dados);
}

}  // namespace

void quebrar_dentro_da_largura(wxStaticText& rotulo) {
    if (HWND controle = static_cast<HWND>(rotulo.GetHandle())) _quebrar(controle);
}

int altura_com_quebra(wxStaticText& rotulo, int largura) {
    HWND controle = static_cast<HWND>(rotulo.GetHandle());
    return controle ? _altura_com_quebra(controle, largura) : rotulo.GetBestSize().y;
}

QuebraNasCaixas::QuebraNasCaixas()
    : _gancho(reinterpret_cast<std::uintptr_t>(
          SetWindowsHookExW(WH_CALLWNDPROCRET, _apos_mensagem, nullptr, GetCurrentThreadId()))) {}

QuebraNasCaixas::~QuebraNasCaixas() {
    if (_gancho) UnhookWindowsHookEx(reinterpret_cast<HHOOK>(_gancho));
}

}  // namespace lumiral
