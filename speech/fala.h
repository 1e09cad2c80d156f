// Speech through the screen reader's controller library when it sits beside
// the program, otherwise through the desktop's speech server while a screen
// reader runs (fala_sistema.h). Silent when neither is there; never fails.
#pragma once

#include <string_view>

namespace lumiral {

/// Settles the process's speech bridge, and without it loads the speech
/// server's client library; call once at start, before any window or thread
/// exists.
void iniciar_fala();

/// Speaks a UTF-8 text through the bridge (a malformed byte as U+FFFD, as
/// texto_largo reads it), or without one through the desktop's speech server.
/// Does nothing for an empty text. Call on the UI thread only.
void falar(std::string_view texto);

}  // namespace lumiral
