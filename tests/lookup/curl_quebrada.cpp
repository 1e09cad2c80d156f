// Stands in for an installation whose HTTP library can't start: preloaded
// (LD_PRELOAD) before the real libcurl, it answers the global initialisation
// with a failure. Nothing else of libcurl is replaced.
#include <curl/curl.h>

extern "C" CURLcode curl_global_init(long) { return CURLE_FAILED_INIT; }
