// Windows' screen readers speak through their own libraries (driver_nvda.cpp):
// there is no desktop speech server to fall back on.
#include "speech/driver_de_fala.h"

namespace lumiral {

std::unique_ptr<DriverDeFala> abrir_driver_speechd() { return nullptr; }

}  // namespace lumiral
