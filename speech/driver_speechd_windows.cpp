/*
 * With this null, falar stays silent when no NVDA driver opened.
 */
#include "speech/driver_de_fala.h"

namespace lumiral {

std::unique_ptr<DriverDeFala> abrir_driver_speechd() { return nullptr; }

}  // namespace lumiral
