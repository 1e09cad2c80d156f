// Our texts are UTF-8 everywhere. A wxString is built from one by the same
// conversion that speech uses, so that the window shows what is spoken, a
// malformed byte included (as U+FFFD); it is read back as UTF-8.
#pragma once

#include <string>
#include <string_view>

#include <wx/string.h>

#include "base/texto_largo.h"

namespace lumiral {

inline wxString wx_texto(std::string_view texto) { return wxString(texto_largo(texto)); }

inline std::string texto_utf8(const wxString& texto) { return texto.utf8_string(); }

}  // namespace lumiral
