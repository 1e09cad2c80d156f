// O que a janela faz pelos leitores de telas além do que o toolkit já faz por
// padrão. Uma implementação pequena por plataforma: acessibilidade_linux.cpp
// (GTK 3) e acessibilidade_windows.cpp (chamadas simples do toolkit).
#pragma once

#include <string_view>

class wxStaticText;
class wxTextCtrl;

namespace lumiral {

/// Escreve o texto UTF-8 de um campo somente leitura. No GTK o cursor fica
/// onde está (um cursor movido faz o Orca tomar o campo como o seu foco em
/// silêncio, e uma mudança de foco logo depois não é anunciada), e o texto leva
/// uma sequência de atributos do tamanho exato dele em bytes (senão o GTK 3
/// informa a sequência com um byte a menos por letra acentuada, e é a
/// sequência que o Orca fala).
void escrever_campo(wxTextCtrl& campo, std::string_view texto);

/// Põe o cursor do campo de volta no início sempre que o campo perde o foco,
/// para que escrever nele ou limpá-lo mais tarde, com o foco em outro lugar,
/// não mova cursor nenhum (veja escrever_campo).
void manter_cursor_no_inicio(wxTextCtrl& campo);

/// Faz a linha de status ser uma barra de status para as tecnologias
/// assistivas, para que o comando do leitor de telas que lê a barra de status
/// a encontre.
void marcar_barra_de_status(wxStaticText& status);

}  // namespace lumiral
