// Alt e a letra sublinhada no rótulo de um botão ("&Limpar": Alt+L) aperta o
// botão na hora da tecla. Um arquivo pequeno por plataforma:
// botoes_na_tecla_linux.cpp (o GTK aperta o botão só 250 ms depois e, nesse
// tempo, toma o teclado para ele: a janela atende a tecla antes) e
// botoes_na_tecla_windows.cpp (o próprio sistema já aperta o botão na hora).
#pragma once

#include <initializer_list>

class wxButton;
class wxWindow;

namespace lumiral {

/// Na janela de primeiro nível `janela`, Alt e a letra que o rótulo de cada
/// botão marca com '&' (sem nenhum outro modificador) aperta o botão no
/// instante da tecla, como um clique: o comando roda, e as teclas seguintes
/// vão para onde ele deixar o foco. Um botão desligado ou escondido não é
/// apertado, como pelo toolkit. O rótulo continua com o '&', para que a
/// letra siga sublinhada e os leitores de telas a anunciem como a tecla do
/// botão.
void apertar_na_tecla(wxWindow& janela, std::initializer_list<wxButton*> botoes);

}  // namespace lumiral
