// Makes a stand-in library's loading observable: when the dynamic loader maps
// it, the full path it was loaded from is appended to the file named by
// LUMIRAL_TESTE_CARGA_ARQUIVO, one line per load. Nothing happens when that
// variable is unset.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace {

__attribute__((constructor)) void _anunciar_carga() {
    const char* arquivo = std::getenv("LUMIRAL_TESTE_CARGA_ARQUIVO");
    if (!arquivo) return;
    Dl_info informacao{};
    if (!dladdr(reinterpret_cast<void*>(&_anunciar_carga), &informacao) || !informacao.dli_fname) return;
    if (std::FILE* f = std::fopen(arquivo, "ab")) {
        std::fprintf(f, "%s\n", informacao.dli_fname);
        std::fclose(f);
    }
}

}  // namespace
