// O leitor de UTF-8 do programa: cada sequência malformada é um U+FFFD com os
// seus bytes até o primeiro que não a continua, e o que se escreve se lê de
// volta igual.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "base/texto_largo.h"
#include "base/utf8.h"
#include "tests/lookup/nome_de_caso.h"

namespace {

using Lidos = std::vector<std::pair<char32_t, std::size_t>>;

Lidos ler_tudo(const std::string& texto) {
    Lidos lidos;
    for (std::size_t i = 0; i < texto.size();) {
        const auto lido = lumiral::ler_codigo(texto, i);
        lidos.emplace_back(lido.codigo, lido.tamanho);
        i += lido.tamanho;
    }
    return lidos;
}

constexpr char32_t FFFD = 0xFFFD;

struct CasoLeitura {
    std::string nome;
    std::string bytes;
    Lidos lidos;
};
void PrintTo(const CasoLeitura& caso, std::ostream* saida) { *saida << caso.nome; }

class LerCodigo : public ::testing::TestWithParam<CasoLeitura> {};

TEST_P(LerCodigo, LeCadaSequencia) {
    EXPECT_EQ(ler_tudo(GetParam().bytes), GetParam().lidos);
    // A conversão para caracteres largos lê do mesmo jeito.
    std::wstring esperado;
    for (const auto& [codigo, tamanho] : GetParam().lidos) {
        if (sizeof(wchar_t) == 2 && codigo >= 0x10000) {
            esperado += static_cast<wchar_t>(0xD800 + ((codigo - 0x10000) >> 10));
            esperado += static_cast<wchar_t>(0xDC00 + ((codigo - 0x10000) & 0x3FF));
        } else {
            esperado += static_cast<wchar_t>(codigo);
        }
    }
    EXPECT_EQ(lumiral::texto_largo(GetParam().bytes), esperado);
}

INSTANTIATE_TEST_SUITE_P(
    Tabela, LerCodigo,
    ::testing::Values(
        CasoLeitura{"ascii", "a\x7f", {{'a', 1}, {0x7F, 1}}},
        CasoLeitura{"dois_tres_quatro_bytes", "\xc3\xa7\xe2\x80\xa6\xf0\x9f\x87\xa7", {{0xE7, 2}, {0x2026, 3}, {0x1F1E7, 4}}},
        CasoLeitura{"extremos", "\xc2\x80\xef\xbf\xbf\xf4\x8f\xbf\xbf", {{0x80, 2}, {0xFFFF, 3}, {0x10FFFF, 4}}},
        CasoLeitura{"continuacao_solta", "\x80" "a\xbf", {{FFFD, 1}, {'a', 1}, {FFFD, 1}}},
        CasoLeitura{"bytes_que_nunca_comecam", "\xf8\xff\xfe", {{FFFD, 1}, {FFFD, 1}, {FFFD, 1}}},
        CasoLeitura{"forma_longa_demais", "\xc0\x80\xe0\x80\x80\xf0\x80\x80\x80", {{FFFD, 2}, {FFFD, 3}, {FFFD, 4}}},
        CasoLeitura{"metade_de_par_substituto", "\xed\xa0\x80\xed\xbf\xbf", {{FFFD, 3}, {FFFD, 3}}},
        CasoLeitura{"alem_de_10FFFF", "\xf4\x90\x80\x80", {{FFFD, 4}}},
        CasoLeitura{"interrompida_por_outro", "\xe2\x82" "a\xf0\x9f\x87" "b", {{FFFD, 2}, {'a', 1}, {FFFD, 3}, {'b', 1}}},
        CasoLeitura{"interrompida_pelo_fim", "a\xf0\x9f", {{'a', 1}, {FFFD, 2}}}),
    [](const auto& info) { return lumiral::teste::nome_de_caso(info.index, info.param.nome); });

TEST(EscreverCodigo, LeDeVoltaCadaTamanho) {
    for (const char32_t codigo : {0x0u, 0x7Fu, 0x80u, 0x7FFu, 0x800u, 0xD7FFu, 0xE000u, 0xFFFDu, 0xFFFFu, 0x10000u,
                                  0x10FFFFu}) {
        std::string texto;
        lumiral::escrever_codigo(texto, codigo);
        const std::size_t tamanho = codigo < 0x80 ? 1 : codigo < 0x800 ? 2 : codigo < 0x10000 ? 3 : 4;
        EXPECT_EQ(ler_tudo(texto), (Lidos{{codigo, tamanho}})) << std::hex << static_cast<unsigned>(codigo);
    }
}

}  // namespace
