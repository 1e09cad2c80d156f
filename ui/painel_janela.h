// A área rolável da janela; a linha de status fica fora dela, sempre à vista.
#pragma once

class wxWindow;

namespace lumiral {

/// Rola até o controle com o foco, só depois de ativar_rolagem: uma barra de
/// rolagem menor que o seu mínimo, antes de a janela ter o seu tamanho, faz o
/// GTK avisar e vazar memória.
wxWindow* criar_painel(wxWindow& pai);

/// Quando a janela já tem o seu tamanho; chamada de novo, não faz nada.
void ativar_rolagem(wxWindow& painel);

}  // namespace lumiral
