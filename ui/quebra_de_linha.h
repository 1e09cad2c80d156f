// A label that wraps its text inside the width it is given, and how tall it
// is then. One small implementation per platform: quebra_de_linha_linux.cpp
// (GTK 3 measures its own label) and quebra_de_linha_windows.cpp (the
// system's own text drawing).
#pragma once

class wxStaticText;

namespace lumiral {

/// Makes the label wrap at word boundaries and, where a word is wider than
/// a line (a long name, text without spaces, CJK), inside the word, so that
/// no text is ever wider than the label.
void quebrar_dentro_da_largura(wxStaticText& rotulo);

/// The height, in pixels, of the label's own text wrapped to `largura`
/// pixels as the label draws it; with no width yet (zero or less), one line
/// for each line of the text.
int altura_com_quebra(wxStaticText& rotulo, int largura);

}  // namespace lumiral
