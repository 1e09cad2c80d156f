// As partes da consulta, cada uma por si; o programa só usa consulta.h.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "lookup/consulta.h"

namespace lumiral {

/// consultar_ip contra outro modelo de endereço, com o marcador "{ip}".
ResultadoIP _consultar_ip_em(std::string_view url_modelo, std::string_view ip_texto);

/// O mesmo dentro de `limite` em vez de REQUEST_TIMEOUT_SECONDS.
ResultadoIP _consultar_ip_em(std::string_view url_modelo, std::string_view ip_texto,
                             std::chrono::milliseconds limite);

std::string _montar_url(std::string_view url_modelo, std::string_view ip_canonico);

/// Depois que a troca em si deu certo.
ResultadoIP _interpretar_resposta(long status_http, std::string_view corpo);

}  // namespace lumiral
