// A libcurl embutida no programa: a tabela aponta para as funções ligadas, e
// se ela é utilizável se decide ao iniciar, o que aqui não custa nada.
#include "lookup/biblioteca_curl_interna.h"

namespace lumiral {

bool curl_presente() { return curl_pronta() != nullptr; }

const FuncoesCurl* _abrir_biblioteca_curl() {
    static const FuncoesCurl funcoes{&curl_global_init, &curl_version_info, &curl_easy_init, &curl_easy_setopt,
                                     &curl_easy_perform, &curl_easy_getinfo, &curl_easy_cleanup};
    return &funcoes;
}

}  // namespace lumiral
