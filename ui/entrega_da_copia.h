// What becomes of a copy once the program ends: the clipboard's text handed
// on to whatever keeps it afterwards. One small file per platform:
// entrega_da_copia_linux.cpp (a clipboard manager, where there is one) and
// entrega_da_copia_windows.cpp (the system's own clipboard).
#pragma once

namespace lumiral::plataforma {

/// Hands the text just placed on the clipboard on, so that it can outlive
/// the program, and returns at once, whatever the receiver does.
void entregar_copia_para_depois_do_fim();

}  // namespace lumiral::plataforma
