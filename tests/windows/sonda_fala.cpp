// Stands in for the program in the search tests: settles the speech bridge
// the way lumiral.exe does at start (from its own folder), then speaks.
#include "speech/fala.h"
#include "tests/windows/textos_sonda.h"

int main() {
    lumiral::iniciar_fala();
    for (const std::string_view texto : lumiral::teste::TEXTOS_DA_SONDA) lumiral::falar(texto);
    return 0;
}
