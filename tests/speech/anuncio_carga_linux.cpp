// Torna observável a carga de uma biblioteca substituta: quando o carregador
// dinâmico a mapeia, o caminho completo de onde ela veio é acrescentado ao
// arquivo indicado em LUMIRAL_TESTE_CARGA_ARQUIVO, uma linha por carga. Nada
// acontece quando essa variável não está definida.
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
