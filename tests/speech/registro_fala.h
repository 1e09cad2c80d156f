#pragma once

#include <fstream>
#include <string>
#include <vector>

namespace lumiral::teste {

/// Cada texto falado até aqui, em ordem (com os escapes desfeitos).
inline std::vector<std::string> ler_falas(const std::string& arquivo) {
    std::vector<std::string> falas;
    std::ifstream entrada(arquivo, std::ios::binary);
    std::string linha;
    while (std::getline(entrada, linha)) {
        std::string texto;
        for (std::size_t i = 0; i < linha.size(); ++i) {
            if (linha[i] == '\\' && i + 1 < linha.size()) {
                const char c = linha[++i];
                texto += c == 'n' ? '\n' : c == 'r' ? '\r' : c;
            } else {
                texto += linha[i];
            }
        }
        falas.push_back(texto);
    }
    return falas;
}

/// Cada caminho de onde uma biblioteca substituta foi carregada, em ordem, como
/// o anúncio de carga dela o escreveu (LUMIRAL_TESTE_CARGA_ARQUIVO).
inline std::vector<std::string> ler_cargas(const std::string& arquivo) {
    std::vector<std::string> cargas;
    std::ifstream entrada(arquivo, std::ios::binary);
    std::string linha;
    while (std::getline(entrada, linha)) cargas.push_back(linha);
    return cargas;
}

}  // namespace lumiral::teste
