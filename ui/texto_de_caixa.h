// The text of a message box: the message itself, with break opportunities
// inside long words, so that the box can wrap them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lumiral {

/// Longest run of characters without a break opportunity in a box's text.
inline constexpr std::size_t MAXIMO_SEM_QUEBRA = 20;

/// `mensagem` (UTF-8) with a zero-width space (U+200B) inside every run of
/// more than MAXIMO_SEM_QUEBRA characters without white space, at least every
/// MAXIMO_SEM_QUEBRA characters where a character may start a new line. The
/// toolkit's boxes wrap only at break opportunities: a failure reason that is
/// one word of 300 letters would make a box several screens wide. The space
/// is invisible and unspoken; it goes only before a character that never
/// belongs to the one before it (a letter, digit, sign, ideograph, emoji),
/// never before an accent, a joiner, a variation selector or a skin tone,
/// never after a zero-width joiner, and never into joined scripts (Arabic)
/// or scripts whose letters take marks that it does not know (Devanagari,
/// Thai...), which then stay as they are. Everything else, what is spoken and
/// the status line among them, keeps the message unchanged.
std::string texto_de_caixa(std::string_view mensagem);

}  // namespace lumiral
