// What the kinds of libcurl (biblioteca_curl_linux.cpp,
// biblioteca_curl_windows.cpp) give biblioteca_curl.cpp, and the decision on
// an initialised libcurl: inside lookup/ and its tests only.
#pragma once

#include "lookup/biblioteca_curl.h"

namespace lumiral {

/// Opens libcurl and resolves every entry point; nullptr when it can't be
/// opened or lacks one. The first call decides (curl_pronta's, or the start's
/// when libcurl is not where the build found it); later calls repeat it.
const FuncoesCurl* _abrir_biblioteca_curl();

/// Whether an initialised libcurl can serve a lookup: its global
/// initialisation result and its list of supported protocols
/// (nullptr-terminated, may be nullptr).
bool _avaliar_curl(int codigo_inicializacao, const char* const* protocolos);

}  // namespace lumiral
