// Pela mesma conversão com que a fala entrega o texto ao NVDA, para que a janela
// mostre o que é falado, inclusive um byte malformado (como U+FFFD).
#pragma once

#include <string>
#include <string_view>

#include <wx/string.h>

#include "base/texto_largo.h"

namespace lumiral {

inline wxString wx_texto(std::string_view texto) { return wxString(texto_largo(texto)); }

inline std::string texto_utf8(const wxString& texto) { return texto.utf8_string(); }

}  // namespace lumiral
