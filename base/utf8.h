// O único leitor de UTF-8 do programa: os textos dele e os de fora (a
// resposta do serviço) são lidos por aqui, para que um byte malformado seja
// lido do mesmo jeito em toda parte.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lumiral {

/// O caractere que substitui cada sequência malformada.
inline constexpr char32_t SUBSTITUTO = 0xFFFD;

/// Um código lido e quantos bytes ele ocupa no texto (de 1 a 4).
struct CodigoLido {
    char32_t codigo;
    std::size_t tamanho;
};

/// O código que começa em texto[inicio] (inicio < texto.size()). Uma
/// sequência malformada (um byte solto, uma forma mais longa que o
/// necessário, uma metade de par substituto, um código além de U+10FFFF, uma
/// sequência interrompida) é lida como um SUBSTITUTO, com os bytes dela até o
/// primeiro que não pode continuá-la; nada falha.
CodigoLido ler_codigo(std::string_view texto, std::size_t inicio);

/// Acrescenta o código (um valor escalar do Unicode) em UTF-8.
void escrever_codigo(std::string& saida, char32_t codigo);

}  // namespace lumiral
