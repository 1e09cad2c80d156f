// The window's title-bar and taskbar icon: the program's own icon where the
// executable carries one (Windows); elsewhere the desktop's default.
#pragma once

class wxTopLevelWindow;

namespace lumiral {

void definir_icone_do_programa(wxTopLevelWindow& janela);

}  // namespace lumiral
