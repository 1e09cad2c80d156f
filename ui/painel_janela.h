// The scrolling area that holds every control of the window but the status
// line, which stands below it, always in view.
#pragma once

class wxWindow;

namespace lumiral {

/// A panel inside `pai` that scrolls where the window can't hold its content
/// (a small screen at a large scaling or font), so that the focused control
/// is scrolled into view. It scrolls only once ativar_rolagem is called:
/// until the window has its size, its scroll bars are off, so that none is
/// ever allocated below its minimum size (GTK warns and leaks then).
wxWindow* criar_painel(wxWindow& pai);

/// Scrolling on, once the window has its size. Called again, it does nothing
/// more.
void ativar_rolagem(wxWindow& painel);

}  // namespace lumiral
