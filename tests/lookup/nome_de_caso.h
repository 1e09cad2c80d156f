// Readable names for table rows in test output: the row's number and its
// text with every character that a test name can't hold turned into '_'.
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
