// Windows: o gerenciador de diálogos do sistema já aperta o botão no instante
// de Alt e a letra, sem tomar o teclado; nada a fazer aqui.
#include "ui/botoes_na_tecla.h"

namespace lumiral {

void apertar_na_tecla(wxWindow&, std::initializer_list<wxButton*>) {}

}  // namespace lumiral
