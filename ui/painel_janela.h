// A área rolável que contém todos os controles da janela menos a linha de
// status, que fica abaixo dela, sempre à vista.
#pragma once

class wxWindow;

namespace lumiral {

/// Um painel dentro de `pai` que rola onde a janela não comporta o conteúdo
/// (uma tela pequena com escala ou fonte grande), para que o controle com o
/// foco seja rolado até ficar à vista. Ele só rola depois que ativar_rolagem é
/// chamada: até a janela ter o seu tamanho, as barras de rolagem ficam
/// desligadas, para que nenhuma receba um tamanho menor que o mínimo dela
/// (o GTK avisa e vaza memória nesse caso).
wxWindow* criar_painel(wxWindow& pai);

/// Liga a rolagem, quando a janela já tem o seu tamanho. Chamada de novo, não
/// faz mais nada.
void ativar_rolagem(wxWindow& painel);

}  // namespace lumiral
