// What linking Debian's libcurl costs at start, for reference: the library
// initialised and asked whether it speaks HTTP, as the program did while it
// linked libcurl (it now opens it on the first lookup).
#include <cstring>

#include <curl/curl.h>

#include "bench/piso.h"

namespace lumiral::desempenho {

namespace {

// Kept, so that the check is not optimised away.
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
