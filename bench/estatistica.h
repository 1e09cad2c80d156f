// Summaries of a series of timings or sizes.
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

/// Median (the mean of the two middle values for an even count), least and
/// greatest; all zero for an empty series.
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

/// `texto` padded with spaces to `largura` characters, after it or before it
/// (UTF-8 aware, so that accented labels line up).
inline std::string preencher(const std::string& texto, std::size_t largura, bool a_direita = false) {
    std::size_t caracteres = 0;
    for (const unsigned char c : texto) caracteres += (c & 0xC0) != 0x80;
    if (caracteres >= largura) return texto;
    const std::string espacos(largura - caracteres, ' ');
    return a_direita ? espacos + texto : texto + espacos;
}

constexpr std::size_t LARGURA_ROTULO = 48;

/// The column heads of imprimir_resumo, with the unit of its figures.
inline void imprimir_cabecalho(const char* unidade) {
    std::printf("  %s %6s %9s %s %s  (%s)\n", preencher("", LARGURA_ROTULO).c_str(), "n", "mediana",
                preencher("mín", 9, true).c_str(), preencher("máx", 9, true).c_str(), unidade);
}

/// One line of a results table, with `casas` decimals.
inline void imprimir_resumo(const std::string& rotulo, const Resumo& r, int casas = 1) {
    std::printf("  %s %6zu %9.*f %9.*f %9.*f\n", preencher(rotulo, LARGURA_ROTULO).c_str(), r.quantas, casas,
                r.mediana, casas, r.minimo, casas, r.maximo);
}

}  // namespace lumiral::desempenho
