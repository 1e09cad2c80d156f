// Onde o executável traz um ícone (Windows); nos outros sistemas, o desktop
// usa o da entrada de menu.
#pragma once

class wxTopLevelWindow;

namespace lumiral {

void definir_icone_do_programa(wxTopLevelWindow& janela);

}  // namespace lumiral
