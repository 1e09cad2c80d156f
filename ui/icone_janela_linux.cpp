// Linux: o executável não traz ícone; o desktop usa o que a entrada de menu
// (.desktop) do programa nomeia.
#include "ui/icone_janela.h"

namespace lumiral {

void definir_icone_do_programa(wxTopLevelWindow&) {}

}  // namespace lumiral
