// As partes da consulta, cada uma por si: outro endereço de serviço, outro
// limite de tempo, a URL do pedido e a leitura de uma resposta. O programa em
// si só usa consulta.h.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "lookup/consulta.h"

namespace lumiral {

/// consultar_ip contra outro modelo de endereço, com o marcador "{ip}" (um
/// serviço local, por exemplo).
ResultadoIP _consultar_ip_em(std::string_view url_modelo, std::string_view ip_texto);

/// O mesmo dentro de `limite` em vez de REQUEST_TIMEOUT_SECONDS, que conta
/// também a inicialização da libcurl.
ResultadoIP _consultar_ip_em(std::string_view url_modelo, std::string_view ip_texto,
                             std::chrono::milliseconds limite);

/// A URL do pedido para um endereço canônico: modelo, caminho, query string.
std::string _montar_url(std::string_view url_modelo, std::string_view ip_canonico);

/// O que a resposta quer dizer, depois que a troca em si deu certo: entram o
/// status HTTP e o corpo, sai um registro ou uma falha lançada.
ResultadoIP _interpretar_resposta(long status_http, std::string_view corpo);

}  // namespace lumiral
