// O toolkit põe os dados como uma promessa, que o Windows descarta quando o
// programa termina; o Flush os põe de verdade.
#include "ui/entrega_da_copia.h"

#include <wx/clipbrd.h>

namespace lumiral::plataforma {

void entregar_copia_para_depois_do_fim() { wxTheClipboard->Flush(); }

}  // namespace lumiral::plataforma
