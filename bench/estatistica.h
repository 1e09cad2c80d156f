// Resumos de uma série de tempos ou de tamanhos.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

namespace lumiral::desempenho {

struct Resumo {
    std::size_t quantas = 0;
    double mediana = 0, minimo = 0, maximo = 0;
};

/// A mediana (a média dos dois valores do meio quando a quantidade é par), o
/// menor e o maior; tudo zero numa série vazia.
inline Resumo resumir(std::vector<double> valores) {
    Resumo resumo;
    resumo.quantas = valores.size();
    if (valores.empty()) return resumo;
    std::sort(valores.begin(), valores.end());
    const std::size_t meio = valores.size() / 2;
    resumo.mediana = valores.size() % 2 ? valores[meio] : (valores[meio - 1] + valores[meio]) / 2;
    resumo.minimo = valores.front();
    resumo.maximo = valores.back();
    return resumo;
}

/// Contando em UTF-8, para que os rótulos com acentos fiquem alinhados.
inline std::string preencher(const std::string& texto, std::size_t largura, bool a_direita = false) {
    std::size_t caracteres = 0;
    for (const unsigned char c : texto) caracteres += (c & 0xC0) != 0x80;
    if (caracteres >= largura) return texto;
    const std::string espacos(largura - caracteres, ' ');
    return a_direita ? espacos + texto : texto + espacos;
}

constexpr std::size_t LARGURA_ROTULO = 48;

inline void imprimir_cabecalho(const char* unidade) {
    std::printf("  %s %6s %9s %s %s  (%s)\n", preencher("", LARGURA_ROTULO).c_str(), "n", "mediana",
                preencher("mín", 9, true).c_str(), preencher("máx", 9, true).c_str(), unidade);
}

inline void imprimir_resumo(const std::string& rotulo, const Resumo& r, int casas = 1) {
    std::printf("  %s %6zu %9.*f %9.*f %9.*f\n", preencher(rotulo, LARGURA_ROTULO).c_str(), r.quantas, casas,
                r.mediana, casas, r.minimo, casas, r.maximo);
}

}  // namespace lumiral::desempenho
