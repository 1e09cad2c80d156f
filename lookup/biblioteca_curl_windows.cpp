// A libcurl embutida só fala HTTP simples e não lê arquivo nenhum: a sua
// inicialização (o Winsock) volta na hora.
#include "lookup/biblioteca_curl_interna.h"

namespace lumiral {

const FuncoesCurl* _abrir_biblioteca_curl() {
    static const FuncoesCurl funcoes{&curl_global_init, &curl_version_info, &curl_easy_init, &curl_easy_setopt,
                                     &curl_easy_perform, &curl_easy_getinfo, &curl_easy_cleanup};
    return &funcoes;
}

bool _inicializacao_pode_travar() { return false; }

}  // namespace lumiral
