// Nomes legíveis para as linhas das tabelas na saída dos testes: o número da
// linha e o seu texto, com todo caractere que um nome de teste não aceita
// trocado por '_'.
#pragma once

#include <cstddef>
#include <string>

namespace lumiral::teste {

inline std::string nome_de_caso(std::size_t indice, const std::string& texto) {
    std::string nome = std::to_string(indice) + "_";
    for (const unsigned char c : texto) {
        const bool livre = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        nome += livre ? static_cast<char>(c) : '_';
    }
    return nome;
}

}  // namespace lumiral::teste
