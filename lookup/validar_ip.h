// A verificação de um endereço IP digitado e a escrita do seu texto canônico.
#pragma once

#include <string>
#include <string_view>

namespace lumiral {

inline constexpr std::string_view MENSAGEM_IP_VAZIO = "Digite um endereço IP antes de buscar.";
inline constexpr std::string_view MENSAGEM_IP_INVALIDO = "O endereço IP informado é inválido.";

/// Apara o texto digitado e devolve o texto canônico do endereço IPv4 ou IPv6
/// que ele contém: IPv4 como quatro números decimais, IPv6 como a seção 4 da
/// RFC 5952 o escreve (minúsculas, sem zeros à esquerda, a sequência mais
/// longa de dois ou mais grupos de zeros como "::"). Nomes de máquina nunca
/// são resolvidos; nada toca a rede. Caso contrário, lança ErroEntrada com a
/// mensagem para o usuário.
std::string validar_ip(std::string_view ip_texto);

}  // namespace lumiral
