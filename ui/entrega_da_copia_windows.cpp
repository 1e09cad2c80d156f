// Windows: o toolkit põe os dados como uma promessa, que o sistema descarta
// quando o programa termina; o Flush põe o texto na hora na área de
// transferência do sistema, que passa a guardá-lo daí em diante.
#include "ui/entrega_da_copia.h"

#include <wx/clipbrd.h>

namespace lumiral::plataforma {

void entregar_copia_para_depois_do_fim() { wxTheClipboard->Flush(); }

}  // namespace lumiral::plataforma
