// For the probes that must know what has become of the texts handed to the
// speech server. Not for the window, which never waits on speech.
#pragma once

#include <chrono>

namespace lumiral {

/// Waits, at most `limite`, until every text queued for the speech server so
/// far has been spoken or passed over; true when so (at once when nothing
/// was ever queued).
bool _esperar_fala(std::chrono::milliseconds limite);

}  // namespace lumiral
