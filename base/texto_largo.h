// Os textos do programa são UTF-8; a biblioteca do leitor de telas e o
// toolkit da janela recebem os caracteres largos da plataforma. Esta é a
// única conversão entre os dois, para que um byte malformado seja lido do
// mesmo jeito em toda parte.
#pragma once

#include <string>
#include <string_view>

namespace lumiral {

/// O texto UTF-8 em caracteres largos (UTF-16 onde wchar_t tem 16 bits,
/// UTF-32 nos demais). Cada sequência malformada (um byte solto, uma forma
/// mais longa que o necessário, uma metade de par substituto, um código além
/// de U+10FFFF, uma sequência interrompida) vira um U+FFFD; nada é descartado
/// e nada falha.
std::wstring texto_largo(std::string_view texto);

}  // namespace lumiral
