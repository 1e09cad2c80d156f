// Windows: the toolkit places the data as a promise, which the system drops
// when the program ends; flushing renders the text into the system's
// clipboard at once, and the system keeps it from then on.
#include "ui/area_transferencia.h"

#include <wx/clipbrd.h>

namespace lumiral {

void _oferecer_para_depois_do_fim() { wxTheClipboard->Flush(); }

}  // namespace lumiral
