// Our texts are UTF-8 everywhere; wxString is built from and read back as UTF-8
// so that accents survive on every platform.
#pragma once

#include <string>
#include <string_view>

#include <wx/string.h>

namespace lumiral {

inline wxString wx_texto(std::string_view texto) { return wxString::FromUTF8(texto.data(), texto.size()); }

inline std::string texto_utf8(const wxString& texto) { return texto.utf8_string(); }

}  // namespace lumiral
