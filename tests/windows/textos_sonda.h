// What the probe program speaks, in order, and so what a loaded stand-in
// records: the empty text must never reach the library.
#pragma once

#include <array>
#include <string_view>

namespace lumiral::teste {

inline constexpr std::array<std::string_view, 3> TEXTOS_DA_SONDA{
    "Região ou estado: São Paulo", "",
    "Olá \xF0\x9F\x98\x80 – fim",  // a character outside the BMP: a UTF-16 surrogate pair
};

}  // namespace lumiral::teste
