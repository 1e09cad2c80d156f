// Os leitores de telas do Windows falam pelas suas próprias bibliotecas
// (driver_nvda.cpp): não há servidor de fala do desktop a que recorrer.
#include "speech/driver_de_fala.h"

namespace lumiral {

std::unique_ptr<DriverDeFala> abrir_driver_speechd() { return nullptr; }

}  // namespace lumiral
