// A única conversão dos textos UTF-8 para os caracteres largos da plataforma
// (o leitor de telas, o toolkit), para que um byte malformado seja lido do
// mesmo jeito em toda parte.
#pragma once

#include <string>
#include <string_view>

namespace lumiral {

/// UTF-16 onde wchar_t tem 16 bits, UTF-32 nos demais. Cada sequência
/// malformada vira um U+FFFD, como em ler_codigo; nada falha.
std::wstring texto_largo(std::string_view texto);

}  // namespace lumiral
