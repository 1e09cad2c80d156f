// Stands in for a libcurl.so.4 that is installed but can't serve: found by
// the loader before the real one (LD_LIBRARY_PATH), it either fails its
// global initialisation, or, built with LUMIRAL_CURL_INCOMPLETA, lacks
// curl_easy_perform, or, built with LUMIRAL_CURL_BLOQUEADA, never returns
// from its global initialisation (as a real one does while its TLS library
// reads a configuration file that never ends). Nothing here ever reaches a
// network.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

#ifdef LUMIRAL_CURL_BLOQUEADA
#include <unistd.h>
#endif

extern "C" {

CURLcode curl_global_init(long) {
#ifdef LUMIRAL_CURL_BLOQUEADA
    for (;;) pause();
#else
    return CURLE_FAILED_INIT;
#endif
}

curl_version_info_data* curl_version_info(CURLversion) { return nullptr; }

CURL* curl_easy_init() { return nullptr; }

CURLcode curl_easy_setopt(CURL*, CURLoption, ...) { return CURLE_FAILED_INIT; }

#ifndef LUMIRAL_CURL_INCOMPLETA
CURLcode curl_easy_perform(CURL*) { return CURLE_FAILED_INIT; }
#endif

CURLcode curl_easy_getinfo(CURL*, CURLINFO, ...) { return CURLE_FAILED_INIT; }

void curl_easy_cleanup(CURL*) {}

}  // extern "C"
