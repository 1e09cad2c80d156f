// One way of speaking to the user. Each back-end is one small file behind
// this interface: driver_nvda.cpp (the screen reader's controller library
// beside the program) and driver_speechd_linux.cpp (speech-dispatcher, the
// desktop's speech server that Orca speaks through). Which of them speaks,
// and when, is decided in fala.cpp alone.
#pragma once

#include <memory>
#include <string>

namespace lumiral {

class DriverDeFala {
public:
    virtual ~DriverDeFala() = default;

    /// Speaks one UTF-8 text. Never throws, and a failure is not reported:
    /// speech is optional. May wait for as long as the other side takes.
    virtual void dizer(const std::string& texto) noexcept = 0;
};

/// The screen reader's controller library from the program's own directory,
/// found and loaded now; nothing when no usable one is there.
std::unique_ptr<DriverDeFala> abrir_driver_nvda();

/// The desktop's speech server. Its client library is loaded by the first
/// text, by its fixed name through the system's loader (nothing is loaded
/// for a user who is never spoken to this way), and the server that runs is
/// connected to on first use and once more after a lost connection (never
/// started). Nothing on a platform without such a server.
std::unique_ptr<DriverDeFala> abrir_driver_speechd();

}  // namespace lumiral
