#include "ui/area_transferencia.h"

#include <wx/clipbrd.h>

#include "ui/texto_wx.h"

namespace lumiral {

bool AreaTransferenciaSistema::escrever_texto(const std::string& texto) {
    if (!wxTheClipboard->Open()) return false;
    // The clipboard takes ownership of the data object, also when it refuses it.
    const bool colocado = wxTheClipboard->SetData(new wxTextDataObject(wx_texto(texto)));
    wxTheClipboard->Close();
    // The toolkit empties the clipboard it owns when the program ends
    // (Windows), or keeps it only while the program runs (X): flushing hands
    // the text to the system, or to a clipboard manager where one runs, so
    // that it outlives the program. Without a manager there is nothing to
    // hand it to, and the text stays available while the program runs.
    if (colocado) wxTheClipboard->Flush();
    return colocado;
}

}  // namespace lumiral
