// A verificação de um endereço IP digitado e a escrita do seu texto canônico.
#pragma once

#include <string>
#include <string_view>

namespace lumiral {

inline constexpr std::string_view MENSAGEM_IP_VAZIO = "Digite um endereço IP antes de buscar.";
inline constexpr std::string_view MENSAGEM_IP_INVALIDO = "O endereço IP informado é inválido.";

/// O texto canônico do endereço (IPv6 como a seção 4 da RFC 5952 o escreve), ou
/// ErroEntrada. Nomes de máquina nunca são resolvidos.
std::string validar_ip(std::string_view ip_texto);

}  // namespace lumiral
