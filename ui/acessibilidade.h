// O que a janela faz pelos leitores de telas além do que o toolkit já faz.
#pragma once

#include <string_view>

class wxStaticText;
class wxTextCtrl;

namespace lumiral {

/// No GTK o cursor fica onde está (um cursor movido faz o Orca tomar o campo
/// como o seu foco em silêncio, e a mudança de foco seguinte não é anunciada), e
/// o texto leva uma sequência de atributos do tamanho dele em bytes (senão o
/// GTK 3 a informa com um byte a menos por letra acentuada, e o Orca fala a
/// sequência).
void escrever_campo(wxTextCtrl& campo, std::string_view texto);

/// Sempre que o campo perde o foco, para que escrever nele mais tarde não mova
/// cursor nenhum (veja escrever_campo).
void manter_cursor_no_inicio(wxTextCtrl& campo);

/// Para que o comando do leitor de telas que lê a barra de status a encontre.
void marcar_barra_de_status(wxStaticText& status);

}  // namespace lumiral
