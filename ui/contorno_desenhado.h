// O que o toolkit desenha de um controle, que pode passar da área dele: a
// sombra, a borda e o anel de foco. Uma implementação pequena por plataforma:
// contorno_desenhado_linux.cpp (o estilo e a área de desenho do widget do
// GTK 3) e contorno_desenhado_windows.cpp (o sistema desenha tudo por dentro).
#pragma once

#include <wx/gdicmn.h>

class wxWindow;

namespace lumiral {

/// O retângulo em que o toolkit desenha o controle, a partir do canto de cima,
/// à esquerda, do próprio controle: o tamanho dele e, em volta, o que o tema
/// desenha fora dele (o retângulo nunca é menor que o controle).
wxRect contorno_desenhado(const wxWindow& controle);

}  // namespace lumiral
