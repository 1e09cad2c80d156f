// LUMIRAL_LIBCURL_SONAME vem da construção.
#include "lookup/biblioteca_curl_interna.h"

#include "base/biblioteca_dinamica.h"

namespace lumiral {

const FuncoesCurl* _abrir_biblioteca_curl() {
    static const FuncoesCurl* const aberta = []() -> const FuncoesCurl* {
        void* biblioteca = plataforma::carregar_biblioteca_do_sistema(LUMIRAL_LIBCURL_SONAME);
        if (!biblioteca) return nullptr;
        static FuncoesCurl funcoes{};
        const bool completa = plataforma::obter_funcao(biblioteca, "curl_global_init", funcoes.global_init) &&
                              plataforma::obter_funcao(biblioteca, "curl_version_info", funcoes.version_info) &&
                              plataforma::obter_funcao(biblioteca, "curl_easy_init", funcoes.easy_init) &&
                              plataforma::obter_funcao(biblioteca, "curl_easy_setopt", funcoes.easy_setopt) &&
                              plataforma::obter_funcao(biblioteca, "curl_easy_perform", funcoes.easy_perform) &&
                              plataforma::obter_funcao(biblioteca, "curl_easy_getinfo", funcoes.easy_getinfo) &&
                              plataforma::obter_funcao(biblioteca, "curl_easy_cleanup", funcoes.easy_cleanup);
        if (!completa) {
            plataforma::liberar_biblioteca(biblioteca);
            return nullptr;
        }
        // Fica carregada até o processo terminar.
        return &funcoes;
    }();
    return aberta;
}

// A inicialização da libcurl do Debian inicializa a biblioteca TLS dela, que
// lê os seus arquivos de configuração: um arquivo que nunca termina de ser
// lido a prende.
bool _inicializacao_pode_travar() { return true; }

}  // namespace lumiral
