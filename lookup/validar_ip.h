// Checking a typed IP address and writing its canonical text.
#pragma once

#include <string>
#include <string_view>

namespace lumiral {

inline constexpr std::string_view MENSAGEM_IP_VAZIO = "Digite um endereço IP antes de buscar.";
inline constexpr std::string_view MENSAGEM_IP_INVALIDO = "O endereço IP informado é inválido.";

/// Trims the typed text and returns the canonical text of the IPv4 or IPv6
/// address that it holds: IPv4 as four decimal numbers, IPv6 as RFC 5952
/// section 4 writes it (lower case, no leading zeros, the longest run of two or
/// more zero groups as "::"). Host names are never resolved; nothing touches
/// the network. Throws ErroEntrada with the user's message otherwise.
std::string validar_ip(std::string_view ip_texto);

}  // namespace lumiral
