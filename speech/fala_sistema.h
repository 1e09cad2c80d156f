// Speech through the desktop's speech server, for when no controller library
// sits beside the program: on Linux, speech-dispatcher (the server that Orca
// speaks through), loaded at run time and used only while a screen reader
// runs, so that a sighted user hears nothing. Elsewhere it does nothing.
#pragma once

#include <string_view>

namespace lumiral {

/// Speaks a UTF-8 text while a screen reader runs. The first such text loads
/// the speech server's client library by its fixed name through the system's
/// loader (nothing is loaded for a user without a screen reader, and without
/// the library the run stays silent); it connects to the server that is
/// running (never starts one) on first use and once more after a lost
/// connection. Never fails. UI thread only.
void falar_pelo_sistema(std::string_view texto);

}  // namespace lumiral
