// Speech through the desktop's speech server, for when no controller library
// sits beside the program: on Linux, speech-dispatcher (the server that Orca
// speaks through), loaded at run time and used only while a screen reader
// runs, so that a sighted user hears nothing. Elsewhere it does nothing.
#pragma once

#include <chrono>
#include <string_view>

namespace lumiral {

/// Hands a UTF-8 text to the speech thread and returns at once: a speech
/// server that is slow, silent or gone never holds up the caller. That
/// thread speaks the texts one at a time in the order given, each only if a
/// screen reader runs when its turn comes. The first such text loads the
/// speech server's client library by its fixed name through the system's
/// loader (nothing is loaded for a user without a screen reader, and
/// without the library the run stays silent); it connects to the server
/// that is running (never starts one) on first use and once more after a
/// lost connection. Never fails. UI thread only.
void falar_pelo_sistema(std::string_view texto);

/// Waits, at most `limite`, until every text handed over so far has been
/// spoken or passed over; true when so. The window never waits on speech:
/// this is for probes that must know what has become of their texts.
bool _esperar_fala_do_sistema(std::chrono::milliseconds limite);

}  // namespace lumiral
