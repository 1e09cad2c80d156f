#include "ui/area_transferencia.h"

#include <wx/clipbrd.h>

#include "ui/entrega_da_copia.h"
#include "ui/texto_wx.h"

namespace lumiral {

bool AreaTransferenciaSistema::escrever_texto(const std::string& texto) {
    if (!wxTheClipboard->Open()) return false;
    // A área de transferência fica dona do objeto de dados, mesmo quando o recusa.
    const bool colocado = wxTheClipboard->SetData(new wxTextDataObject(wx_texto(texto)));
    wxTheClipboard->Close();
    if (colocado) plataforma::entregar_copia_para_depois_do_fim();
    return colocado;
}

}  // namespace lumiral
