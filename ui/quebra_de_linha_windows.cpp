// Windows: a wxStaticText is a static control, which draws its text with
// DrawText; the same call, with the control's own style and font, gives its
// height.
#include "ui/quebra_de_linha.h"

#include <algorithm>
#include <vector>

#include <windows.h>
#include <wx/stattext.h>

namespace lumiral {

void quebrar_dentro_da_largura(wxStaticText& rotulo) {
    // A static control breaks lines between words only, and cuts a word
    // wider than its line; made to wrap as an edit control does, it breaks
    // such a word too.
    HWND controle = static_cast<HWND>(rotulo.GetHandle());
    if (controle) SetWindowLongW(controle, GWL_STYLE, GetWindowLongW(controle, GWL_STYLE) | SS_EDITCONTROL);
}

int altura_com_quebra(wxStaticText& rotulo, int largura) {
    HWND controle = static_cast<HWND>(rotulo.GetHandle());
    if (!controle) return rotulo.GetBestSize().y;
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

}  // namespace lumiral
