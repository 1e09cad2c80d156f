#include "ui/area_transferencia.h"

#include <wx/clipbrd.h>

#include "ui/texto_wx.h"

namespace lumiral {

bool AreaTransferenciaSistema::escrever_texto(const std::string& texto) {
    if (!wxTheClipboard->Open()) return false;
    // The clipboard takes ownership of the data object. Whether placing it
    // succeeded is not examined: opening and closing is the contract.
    wxTheClipboard->SetData(new wxTextDataObject(wx_texto(texto)));
    wxTheClipboard->Close();
    return true;
}

}  // namespace lumiral
