// The lookup's parts for its tests, its benchmarks and the window's tests:
// another service address, another time limit, the request URL and the
// reading of an answer on their own. Not for the program itself.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "lookup/consulta.h"

namespace lumiral {

/// consultar_ip against another address template with an "{ip}" placeholder;
/// used by the tests to point the lookup at a local service.
ResultadoIP _consultar_ip_em(std::string_view url_modelo, std::string_view ip_texto);

/// The same within `limite` instead of REQUEST_TIMEOUT_SECONDS: for the tests
/// of a load of libcurl that never ends.
ResultadoIP _consultar_ip_em(std::string_view url_modelo, std::string_view ip_texto,
                             std::chrono::milliseconds limite);

/// The request URL for a canonical address: template, path, query string.
std::string _montar_url(std::string_view url_modelo, std::string_view ip_canonico);

/// What the answer means, once the exchange itself succeeded: HTTP status
/// and body in, a record or a thrown failure out.
ResultadoIP _interpretar_resposta(long status_http, std::string_view corpo);

}  // namespace lumiral
