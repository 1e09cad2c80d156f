// Speech for the window: through the screen reader's controller library when
// it sits beside the program, otherwise through the desktop's speech server
// while a screen reader runs. Silent when neither is there; never fails.
#pragma once

#include <string_view>

namespace lumiral {

/// Finds the controller library beside the program and settles which way
/// the program speaks (the speech server's own library is loaded only by the
/// first text that needs it). Call once at start, before any window or
/// thread exists.
void iniciar_fala();

/// Speaks a UTF-8 text (a malformed byte as U+FFFD, as texto_largo reads
/// it). Through the controller library the call is made here; to the speech
/// server the text is only queued, and this returns at once. Does nothing
/// for an empty text. Call on the UI thread only.
void falar(std::string_view texto);

}  // namespace lumiral
