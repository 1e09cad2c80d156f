// Referência: o quanto custa ligar à libcurl e inicializá-la na linha de
// execução da interface, antes da janela (o programa não faz assim).
#include <cstring>

#include <curl/curl.h>

#include "bench/piso.h"

namespace lumiral::desempenho {

namespace {

// Guardado, para que o compilador não elimine a verificação.
volatile bool _http_disponivel = false;

}  // namespace

void preparar_piso() {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) return;
    const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
    if (!info || !info->protocols) return;
    for (const char* const* p = info->protocols; *p; ++p) {
        if (std::strcmp(*p, "http") == 0) _http_disponivel = true;
    }
}

}  // namespace lumiral::desempenho
