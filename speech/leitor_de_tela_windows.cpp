// O servidor de fala nunca é usado no Windows.
#include "speech/leitor_de_tela.h"

namespace lumiral {

bool leitor_de_tela_ativo() { return false; }

}  // namespace lumiral
