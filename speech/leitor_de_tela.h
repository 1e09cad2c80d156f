// Whether a screen reader is running for this user, asked anew each time:
// the user may start or stop one while the program runs.
#pragma once

#include <array>
#include <string_view>

namespace lumiral {

/// Process names of the screen readers that speak through the desktop's
/// speech server.
inline constexpr std::array<std::string_view, 1> LEITORES_DE_TELA{"orca"};

/// True when the session's accessibility bus says a screen reader is enabled,
/// or a process of this user runs under one of LEITORES_DE_TELA. Orca 43 sets
/// no flag of its own, so the process is what tells it apart.
bool leitor_de_tela_ativo();

}  // namespace lumiral
