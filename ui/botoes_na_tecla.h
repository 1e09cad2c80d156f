#pragma once

#include <initializer_list>

class wxButton;
class wxWindow;

namespace lumiral {

/// Alt e a letra marcada com '&' no rótulo ("&Limpar": Alt+L) apertam o botão no
/// instante da tecla, como um clique, e as teclas seguintes vão para onde o
/// comando deixar o foco. O rótulo segue com o '&', para que os leitores de
/// telas anunciem a tecla.
void apertar_na_tecla(wxWindow& janela, std::initializer_list<wxButton*> botoes);

}  // namespace lumiral
