// Windows: o servidor de fala nunca é usado (driver_speechd_windows.cpp), por
// isso não se procura nenhum leitor de telas.
#include "speech/leitor_de_tela.h"

namespace lumiral {

bool leitor_de_tela_ativo() { return false; }

}  // namespace lumiral
