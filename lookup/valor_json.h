#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace lumiral {

/// NAO_DISPONIVEL para ausente, null ou em branco; uma string sem NUL, aparada;
/// um número sem expoente (-23.5475, 100000); o resto como JSON compacto, menos
/// o aninhado fundo demais. Nunca lança.
std::string valor_ou_indisponivel(const nlohmann::json* valor);

}  // namespace lumiral
