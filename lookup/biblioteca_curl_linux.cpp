// A libcurl como biblioteca do sistema, aberta pelo soname enquanto o
// programa roda (cliente_http.h diz quando), para que a libcurl do Debian e as
// suas atualizações de segurança sejam as usadas. LUMIRAL_LIBCURL_SONAME e
// LUMIRAL_LIBCURL_CAMINHO (onde a construção a encontrou) vêm da construção.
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
    // Onde o pacote a põe: um stat, nada carregado.
    struct stat dados {};
    if (stat(LUMIRAL_LIBCURL_CAMINHO, &dados) == 0 && S_ISREG(dados.st_mode)) return true;
    // Em qualquer outro lugar, só o carregador sabe; perguntar a ele abre a
    // biblioteca, o que é rápido quando ela falta e correto quando ela está em
    // outro lugar.
    return _abrir_biblioteca_curl() != nullptr;
}

const FuncoesCurl* _abrir_biblioteca_curl() {
    static const FuncoesCurl* const aberta = []() -> const FuncoesCurl* {
        // Só o soname, achado pelo carregador do sistema como uma biblioteca
        // ligada ao programa seria; nunca um caminho a partir da pasta de
        // trabalho.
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
        // Fica carregada até o processo terminar.
        return &funcoes;
    }();
    return aberta;
}

}  // namespace lumiral
