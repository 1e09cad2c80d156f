// Windows: um wxStaticText é um controle estático, que desenha o texto com
// DrawText; a mesma chamada, com o estilo e a fonte do próprio controle, dá a
// altura dele.
#include "ui/quebra_de_linha.h"

#include <algorithm>
#include <vector>

#include <windows.h>
#include <wx/stattext.h>

namespace lumiral {

void quebrar_dentro_da_largura(wxStaticText& rotulo) {
    // Um controle estático só quebra as linhas entre palavras e corta uma
    // palavra mais larga que a linha; feito para quebrar como um controle de
    // edição, ele quebra também uma palavra assim.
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
