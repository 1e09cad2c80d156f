// Speech through the screen reader's controller library, when it sits beside
// the program. Silent otherwise; never fails.
#pragma once

#include <string_view>

namespace lumiral {

/// Settles the process's speech bridge; call once at start, before any
/// window or thread exists.
void iniciar_fala();

/// Speaks a UTF-8 text through the bridge (a malformed byte as U+FFFD, as
/// texto_largo reads it). Does nothing for an empty text or without a bridge.
/// Call on the UI thread only.
void falar(std::string_view texto);

}  // namespace lumiral
