// libcurl built into the program: the table points at the linked functions,
// and whether it is usable is settled at start, which costs nothing here.
#include "lookup/biblioteca_curl_interna.h"

namespace lumiral {

bool curl_presente() { return curl_pronta() != nullptr; }

const FuncoesCurl* _abrir_biblioteca_curl() {
    static const FuncoesCurl funcoes{&curl_global_init, &curl_version_info, &curl_easy_init, &curl_easy_setopt,
                                     &curl_easy_perform, &curl_easy_getinfo, &curl_easy_cleanup};
    return &funcoes;
}

}  // namespace lumiral
