// O recurso de ícone de ui/recursos/lumiral.rc.in.
#include "ui/icone_janela.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <wx/icon.h>
#include <wx/iconbndl.h>
#include <wx/toplevel.h>

namespace lumiral {

void definir_icone_do_programa(wxTopLevelWindow& janela) {
    wxIconBundle icones;
    for (const auto& [largura, altura] : {std::pair{SM_CXSMICON, SM_CYSMICON}, std::pair{SM_CXICON, SM_CYICON}}) {
        // O sistema escolhe, dos tamanhos que o recurso tem, o mais próximo.
        auto* icone_sistema = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), L"AAAA_LUMIRAL", IMAGE_ICON,
                                                            GetSystemMetrics(largura), GetSystemMetrics(altura),
                                                            LR_DEFAULTCOLOR));
        wxIcon icone;
        if (icone_sistema && icone.CreateFromHICON(icone_sistema)) icones.AddIcon(icone);
    }
    if (!icones.IsEmpty()) janela.SetIcons(icones);
}

}  // namespace lumiral
