// The panel that holds every control of the window, its only child.
#pragma once

class wxWindow;

namespace lumiral {

/// Windows: a panel that scrolls vertically where the screen's work area
/// can't hold the whole window (a small screen at a large scaling), so that
/// the focused control is scrolled into view. Elsewhere a plain panel: GTK's
/// scroll bars complain, and leak, when the window is first allocated below
/// their minimum size.
wxWindow* criar_painel(wxWindow& janela);

/// Scrolling on, once the window has its size (scroll bars from before it
/// had one would be squeezed into nothing). Nothing where the panel can't
/// scroll.
void ativar_rolagem(wxWindow& painel);

}  // namespace lumiral
