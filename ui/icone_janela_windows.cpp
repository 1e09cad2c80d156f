// Windows: the icon resource of lumiral.exe (ui/recursos/lumiral.rc.in), at
// the sizes the system uses for the title bar and for the taskbar.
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
        // The system picks the nearest of the sizes the resource holds.
        auto* icone_sistema = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), L"AAAA_LUMIRAL", IMAGE_ICON,
                                                            GetSystemMetrics(largura), GetSystemMetrics(altura),
                                                            LR_DEFAULTCOLOR));
        wxIcon icone;
        if (icone_sistema && icone.CreateFromHICON(icone_sistema)) icones.AddIcon(icone);
    }
    if (!icones.IsEmpty()) janela.SetIcons(icones);
}

}  // namespace lumiral
