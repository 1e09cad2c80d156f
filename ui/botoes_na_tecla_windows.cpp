// O gerenciador de diálogos do Windows já aperta o botão na hora da tecla.
#include "ui/botoes_na_tecla.h"

namespace lumiral {

void apertar_na_tecla(wxWindow&, std::initializer_list<wxButton*>) {}

}  // namespace lumiral
