// The system-wide F6 key that speaks the status line. Registered through the
// toolkit where it offers system-wide hot keys (Windows); elsewhere there is
// none, and F6 does nothing.
#pragma once

#include <functional>

class wxWindow;

namespace lumiral {

/// Registers plain F6 for the window under a fixed identifier and calls
/// `ao_pressionar` on the UI thread whenever it is pressed, whichever
/// application is in front. Whether the registration succeeded is not
/// reported. Nothing unregisters it; it lapses with the process.
void registrar_f6(wxWindow& janela, std::function<void()> ao_pressionar);

}  // namespace lumiral
