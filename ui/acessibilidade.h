// What the window does for screen readers beyond the toolkit's defaults. One
// small implementation per platform: acessibilidade_linux.cpp (GTK 3) and
// acessibilidade_windows.cpp (plain toolkit calls).
#pragma once

#include <string_view>

class wxStaticText;
class wxTextCtrl;

namespace lumiral {

/// Writes a read-only field's UTF-8 text. On GTK the caret stays where it is
/// (a moved caret makes Orca take the field as its focus silently, so that a
/// focus move right after goes unannounced) and the text carries one
/// attribute run over its exact byte length (GTK 3 reports the run one byte
/// short per accented letter otherwise, and Orca speaks the run).
void escrever_campo(wxTextCtrl& campo, std::string_view texto);

/// Puts the field's caret back at its start whenever the field loses the
/// focus, so that a later write or clear of it, made while the focus is
/// elsewhere, moves no caret (see escrever_campo).
void manter_cursor_no_inicio(wxTextCtrl& campo);

/// Makes the status line a status bar to assistive technology, so that the
/// screen reader's "read status bar" command finds it.
void marcar_barra_de_status(wxStaticText& status);

}  // namespace lumiral
