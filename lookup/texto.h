// Small text helpers shared by the lookup code.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lumiral {

/// Characters trimmed from both ends of answer values and of the copied text.
inline constexpr std::string_view ESPACOS = " \t\r\n\v\f";

/// The text without white space at either end.
std::string_view aparar(std::string_view texto);

/// How many characters of a text from outside the program (a value of the
/// service's answer, its reason for a failure) are shown and spoken: enough
/// for any real value, few enough that a field, a message box and the status
/// line stay within the screen, and that the toolkit keeps the whole text.
inline constexpr std::size_t LIMITE_TEXTO_DE_FORA = 300;

/// An outside UTF-8 text made fit to show and speak as part of one sentence:
/// control characters and line or paragraph separators become spaces, the
/// bidirectional embeddings, overrides and isolates (U+202A to U+202E, U+2066
/// to U+2069) go, white space at the ends goes, and a text longer than
/// LIMITE_TEXTO_DE_FORA characters keeps its first ones, cut between two
/// characters, followed by "…". May be empty.
std::string texto_de_fora(std::string_view texto);

/// A typed or pasted address without what may surround it unseen and unheard:
/// any Unicode white space (the no-break space of a web page, say) and the
/// zero-width format characters (a byte-order mark, a zero-width space,
/// direction marks), at either end only; nothing inside is touched.
std::string_view aparar_endereco(std::string_view texto);

}  // namespace lumiral
