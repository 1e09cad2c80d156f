// Small text helpers shared by the lookup code.
#pragma once

#include <string>
#include <string_view>

namespace lumiral {

/// Characters trimmed from both ends of typed addresses and answer values.
inline constexpr std::string_view ESPACOS = " \t\r\n\v\f";

/// The text without white space at either end.
std::string_view aparar(std::string_view texto);

}  // namespace lumiral
