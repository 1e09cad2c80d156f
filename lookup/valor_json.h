// Reading the service's JSON answer: for the lookup's own code and its tests,
// not for the window, which sees only the finished record.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace lumiral {

/// The display text of one answer value: "Não disponível" for nothing (absent
/// or null) and for blank text; a string without its NUL characters, trimmed;
/// a number as plain decimal text without exponent (-23.5475, 35, 100000);
/// other values as compact JSON text, except one nested more than 64 levels
/// deep, which has no display text. Never throws.
std::string valor_ou_indisponivel(const nlohmann::json* valor);

}  // namespace lumiral
