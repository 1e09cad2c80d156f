// The program's texts are UTF-8; the screen reader's library and the window
// toolkit take the platform's wide characters. This is the one conversion
// between the two, so that a malformed byte reads the same everywhere.
#pragma once

#include <string>
#include <string_view>

namespace lumiral {

/// The UTF-8 text as wide characters (UTF-16 where wchar_t has 16 bits,
/// UTF-32 elsewhere). Each malformed sequence (a stray byte, an overlong
/// form, a surrogate half, a code past U+10FFFF, a sequence cut short)
/// becomes one U+FFFD; nothing is dropped and nothing fails.
std::wstring texto_largo(std::string_view texto);

}  // namespace lumiral
