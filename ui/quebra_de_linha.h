// How tall a label must be to show its text wrapped at word boundaries.
#pragma once

#include <wx/string.h>

class wxWindow;

namespace lumiral {

/// The height, in pixels and in the control's font, of `texto` wrapped to
/// `largura` pixels as a static text wraps it; with no width yet (zero or
/// less), one line for each line of the text.
int altura_com_quebra(wxWindow& controle, const wxString& texto, int largura);

}  // namespace lumiral
