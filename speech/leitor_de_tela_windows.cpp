// Windows: the speech server is never used (driver_speechd_windows.cpp), so no
// screen reader is looked for.
#include "speech/leitor_de_tela.h"

namespace lumiral {

bool leitor_de_tela_ativo() { return false; }

}  // namespace lumiral
