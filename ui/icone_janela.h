// O ícone da janela na barra de título e na barra de tarefas: o ícone do
// próprio programa onde o executável traz um (Windows); nos outros sistemas,
// o padrão do desktop.
#pragma once

class wxTopLevelWindow;

namespace lumiral {

void definir_icone_do_programa(wxTopLevelWindow& janela);

}  // namespace lumiral
