// Linux: the executable carries no icon; the desktop takes the one that the
// program's desktop entry names.
#include "ui/icone_janela.h"

namespace lumiral {

void definir_icone_do_programa(wxTopLevelWindow&) {}

}  // namespace lumiral
