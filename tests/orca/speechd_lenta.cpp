// Uma libspeechd.so.2 substituta, sem função nenhuma, cujo construtor leva
// LUMIRAL_TESTE_CARGA_MS milissegundos e só então acrescenta uma linha a
// LUMIRAL_TESTE_CARGA_ARQUIVO: o arquivo diz que a carga terminou, e quando.
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

__attribute__((constructor)) void _carregar_devagar() {
    const char* arquivo = std::getenv("LUMIRAL_TESTE_CARGA_ARQUIVO");
    const char* espera = std::getenv("LUMIRAL_TESTE_CARGA_MS");
    if (!arquivo || !espera) return;
    const long ms = std::atol(espera);
    timespec pausa{ms / 1000, (ms % 1000) * 1000000L};
    while (nanosleep(&pausa, &pausa) != 0) {
    }
    if (std::FILE* f = std::fopen(arquivo, "ab")) {
        std::fputs("carregada\n", f);
        std::fclose(f);
    }
}

}  // namespace
