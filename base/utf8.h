// O único leitor de UTF-8 do programa: os textos dele e os de fora (a
// resposta do serviço) são lidos por aqui, para que um byte malformado seja
// lido do mesmo jeito em toda parte.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lumiral {

inline constexpr char32_t SUBSTITUTO = 0xFFFD;

struct CodigoLido {
    char32_t codigo;
    std::size_t tamanho;
};

/// O código em texto[inicio] (inicio < texto.size()). Uma sequência malformada
/// (byte solto, forma longa demais, substituto, além de U+10FFFF, interrompida)
/// é lida como um SUBSTITUTO, com os bytes até o primeiro que não a continua.
CodigoLido ler_codigo(std::string_view texto, std::size_t inicio);

void escrever_codigo(std::string& saida, char32_t codigo);

}  // namespace lumiral
