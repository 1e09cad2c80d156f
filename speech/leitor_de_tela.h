// Whether a screen reader is running for this user, asked anew for each text
// on the speech thread (the user may start or stop one while the program
// runs); the window's thread never asks.
#pragma once

#include <array>
#include <string_view>

namespace lumiral {

/// Process names of the screen readers that speak through the desktop's
/// speech server.
inline constexpr std::array<std::string_view, 1> LEITORES_DE_TELA{"orca"};

/// True when a process of this user runs under one of LEITORES_DE_TELA, or
/// the session's accessibility bus says a screen reader is enabled. Orca 43
/// sets no flag of its own, so the process is what tells it apart. The
/// screen reader found last is looked at first, so that while it runs the
/// answer costs one look at one process; the session bus is reached through
/// one connection for the program's life, made in the background and never
/// waited for, and each question to it is bounded. Call from one thread only
/// (the speech thread).
bool leitor_de_tela_ativo();

}  // namespace lumiral
