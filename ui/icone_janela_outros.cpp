// Platforms where the executable carries no icon: the desktop's default.
#include "ui/icone_janela.h"

namespace lumiral {

void definir_icone_do_programa(wxTopLevelWindow&) {}

}  // namespace lumiral
