// O que o programa sonda fala, em ordem, e portanto o que um substituto
// carregado grava: o texto vazio nunca pode chegar à biblioteca.
#pragma once

#include <array>
#include <string_view>

namespace lumiral::teste {

inline constexpr std::array<std::string_view, 3> TEXTOS_DA_SONDA{
    "Região ou estado: São Paulo", "",
    "Olá \xF0\x9F\x98\x80 – fim",  // um caractere fora do BMP: um par substituto em UTF-16
};

}  // namespace lumiral::teste
