// As partes da consulta para os testes dela, as medições de desempenho, os
// alvos de fuzzing e os testes da janela: outro endereço de serviço, outro
// limite de tempo, a URL do pedido e a leitura de uma resposta, cada uma por
// si. Não é para o programa em si.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "lookup/consulta.h"

namespace lumiral {

/// consultar_ip contra outro modelo de endereço, com o marcador "{ip}"; os
/// testes o usam para apontar a consulta para um serviço local.
ResultadoIP _consultar_ip_em(std::string_view url_modelo, std::string_view ip_texto);

/// O mesmo dentro de `limite` em vez de REQUEST_TIMEOUT_SECONDS: para os
/// testes de uma inicialização da libcurl que nunca termina.
ResultadoIP _consultar_ip_em(std::string_view url_modelo, std::string_view ip_texto,
                             std::chrono::milliseconds limite);

/// A URL do pedido para um endereço canônico: modelo, caminho, query string.
std::string _montar_url(std::string_view url_modelo, std::string_view ip_canonico);

/// O que a resposta quer dizer, depois que a troca em si deu certo: entram o
/// status HTTP e o corpo, sai um registro ou uma falha lançada.
ResultadoIP _interpretar_resposta(long status_http, std::string_view corpo);

}  // namespace lumiral
