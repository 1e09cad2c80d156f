// Small text helpers shared by the lookup code.
#pragma once

#include <string>
#include <string_view>

namespace lumiral {

/// Characters trimmed from both ends of answer values and of the copied text.
inline constexpr std::string_view ESPACOS = " \t\r\n\v\f";

/// The text without white space at either end.
std::string_view aparar(std::string_view texto);

/// A typed or pasted address without what may surround it unseen and unheard:
/// any Unicode white space (the no-break space of a web page, say) and the
/// zero-width format characters (a byte-order mark, a zero-width space,
/// direction marks), at either end only; nothing inside is touched.
std::string_view aparar_endereco(std::string_view texto);

}  // namespace lumiral
