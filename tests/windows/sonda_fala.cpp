// Faz o papel do programa nos testes da busca: decide a ponte de fala como o
// lumiral.exe faz no início (a partir da própria pasta) e depois fala.
#include "speech/fala.h"
#include "tests/windows/textos_sonda.h"

int main() {
    lumiral::iniciar_fala();
    for (const std::string_view texto : lumiral::teste::TEXTOS_DA_SONDA) lumiral::falar(texto);
    return 0;
}
