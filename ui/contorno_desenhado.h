// O que o toolkit desenha de um controle pode passar da área dele: a sombra,
// a borda, o anel de foco.
#pragma once

#include <wx/gdicmn.h>

class wxWindow;

namespace lumiral {

/// Relativo ao canto de cima, à esquerda, do controle; nunca menor que ele.
wxRect contorno_desenhado(const wxWindow& controle);

}  // namespace lumiral
