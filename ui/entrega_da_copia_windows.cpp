// Windows: the toolkit places the data as a promise, which the system drops
// when the program ends; flushing renders the text into the system's
// clipboard at once, and the system keeps it from then on.
#include "ui/entrega_da_copia.h"

#include <wx/clipbrd.h>

namespace lumiral::plataforma {

void entregar_copia_para_depois_do_fim() { wxTheClipboard->Flush(); }

}  // namespace lumiral::plataforma
