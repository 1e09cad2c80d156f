// libcurl as a system library, opened by its soname on the first lookup, so that Debian's libcurl and its security updates are the ones in
// use. LUMIRAL_LIBCURL_SONAME and LUMIRAL_LIBCURL_CAMINHO (where the build
// found it) come from the build.
#include "lookup/biblioteca_curl_interna.h"

#include <sys/stat.h>

#include "base/biblioteca_dinamica.h"

namespace lumiral {

namespace {

template <typename Funcao>
bool _resolver(void* biblioteca, const char* nome, Funcao& funcao) {
    funcao = reinterpret_cast<Funcao>(plataforma::obter_funcao(biblioteca, nome));
    return funcao != nullptr;
}

}  // namespace

bool curl_presente() {
    // Where the package puts it: one stat, nothing loaded.
    struct stat dados {};
    if (stat(LUMIRAL_LIBCURL_CAMINHO, &dados) == 0 && S_ISREG(dados.st_mode)) return true;
    // Anywhere else only the loader knows; asking it opens the library, which
    // is quick when it is missing and correct when it is elsewhere.
    return _abrir_biblioteca_curl() != nullptr;
}

const FuncoesCurl* _abrir_biblioteca_curl() {
    static const FuncoesCurl* const aberta = []() -> const FuncoesCurl* {
        // The soname alone, found by the system's loader as a linked library
        // would be; never a path from the working directory.
        void* biblioteca = plataforma::carregar_biblioteca_do_sistema(LUMIRAL_LIBCURL_SONAME);
        if (!biblioteca) return nullptr;
        static FuncoesCurl funcoes{};
        const bool completa = _resolver(biblioteca, "curl_global_init", funcoes.global_init) &&
                              _resolver(biblioteca, "curl_version_info", funcoes.version_info) &&
                              _resolver(biblioteca, "curl_easy_init", funcoes.easy_init) &&
                              _resolver(biblioteca, "curl_easy_setopt", funcoes.easy_setopt) &&
                              _resolver(biblioteca, "curl_easy_perform", funcoes.easy_perform) &&
                              _resolver(biblioteca, "curl_easy_getinfo", funcoes.easy_getinfo) &&
                              _resolver(biblioteca, "curl_easy_cleanup", funcoes.easy_cleanup);
        if (!completa) {
            plataforma::liberar_biblioteca(biblioteca);
            return nullptr;
        }
        // Stays loaded until the process ends.
        return &funcoes;
    }();
    return aberta;
}

}  // namespace lumiral
