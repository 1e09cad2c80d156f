#pragma once

#include <array>
#include <string_view>

namespace lumiral {

/// Os que falam pelo servidor de fala do desktop.
inline constexpr std::array<std::string_view, 1> LEITORES_DE_TELA{"orca"};

/// Um processo deste usuário com um dos nomes de LEITORES_DE_TELA, ou a
/// indicação do barramento de acessibilidade. O Orca nem sempre liga essa
/// indicação, por isso o processo. Chame de uma só linha de execução (a da fala).
bool leitor_de_tela_ativo();

}  // namespace lumiral
