// O leitor de UTF-8 do programa: cada sequência malformada é um U+FFFD com os
// seus bytes até o primeiro que não a continua, e o que se escreve se lê de
// volta igual; e a conversão para os caracteres largos da plataforma, que lê
// do mesmo jeito.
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

TEST_P(LerCodigo, LeCadaSequencia) { EXPECT_EQ(ler_tudo(GetParam().bytes), GetParam().lidos); }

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

// ---------------------------------------------------------------------------
// O texto em caracteres largos
// ---------------------------------------------------------------------------

// O compilador escreve cada literal largo na forma da plataforma (UTF-16 no
// Windows, com pares substitutos; UTF-32 no Linux): a mesma tabela vale nos
// dois. As sequências da tabela do leitor estão aqui também.
struct CasoConversao {
    const char* nome;
    std::string utf8;
    std::wstring largo;
};
void PrintTo(const CasoConversao& caso, std::ostream* saida) { *saida << caso.nome; }

class Conversao : public ::testing::TestWithParam<CasoConversao> {};

TEST_P(Conversao, Utf8ViraCaracteresLargos) { EXPECT_EQ(lumiral::texto_largo(GetParam().utf8), GetParam().largo); }

INSTANTIATE_TEST_SUITE_P(
    Casos, Conversao,
    ::testing::Values(CasoConversao{"vazio", "", L""},
                      CasoConversao{"ascii", "IP 8.8.8.8", L"IP 8.8.8.8"},
                      CasoConversao{"acentos", "Região, País, Organização, ação",
                                    L"Regi\u00E3o, Pa\u00EDs, Organiza\u00E7\u00E3o, a\u00E7\u00E3o"},
                      CasoConversao{"tres_bytes", "a\xE2\x80\x93z", L"a\u2013z"},
                      CasoConversao{"quatro_bytes", "\xF0\x9F\x98\x80 e \xF0\x9D\x84\x9E", L"\U0001F600 e \U0001D11E"},
                      CasoConversao{"fora_do_plano_basico", "\xF0\x9F\x98\x80!", L"\U0001F600!"},
                      CasoConversao{"ultimo_codigo", "\xF4\x8F\xBF\xBF", L"\U0010FFFF"},
                      CasoConversao{"byte_invalido", "a\xFF" "b", L"a\uFFFDb"},
                      CasoConversao{"continuacao_solta", "a\x80" "b", L"a\uFFFDb"},
                      CasoConversao{"cortado_no_fim", "fim \xC3", L"fim \uFFFD"},
                      CasoConversao{"cortado_antes_de_ascii", "\xE2\x82" "A", L"\uFFFDA"},
                      CasoConversao{"metade_de_par_codificada", "\xED\xA0\xBD", L"\uFFFD"},
                      CasoConversao{"nul_no_meio", std::string("a\0b", 3), std::wstring(L"a\0b", 3)},
                      CasoConversao{"leitor_ascii", "a\x7f", L"a\x7f"},
                      CasoConversao{"leitor_dois_tres_quatro_bytes", "\xc3\xa7\xe2\x80\xa6\xf0\x9f\x87\xa7",
                                    L"\u00E7\u2026\U0001F1E7"},
                      CasoConversao{"leitor_extremos", "\xc2\x80\xef\xbf\xbf\xf4\x8f\xbf\xbf", L"\x80\uFFFF\U0010FFFF"},
                      CasoConversao{"leitor_continuacao_solta", "\x80" "a\xbf", L"\uFFFDa\uFFFD"},
                      CasoConversao{"leitor_bytes_que_nunca_comecam", "\xf8\xff\xfe", L"\uFFFD\uFFFD\uFFFD"},
                      CasoConversao{"leitor_forma_longa_demais", "\xc0\x80\xe0\x80\x80\xf0\x80\x80\x80",
                                    L"\uFFFD\uFFFD\uFFFD"},
                      CasoConversao{"leitor_metade_de_par_substituto", "\xed\xa0\x80\xed\xbf\xbf", L"\uFFFD\uFFFD"},
                      CasoConversao{"leitor_alem_de_10FFFF", "\xf4\x90\x80\x80", L"\uFFFD"},
                      CasoConversao{"leitor_interrompida_por_outro", "\xe2\x82" "a\xf0\x9f\x87" "b", L"\uFFFDa\uFFFDb"},
                      CasoConversao{"leitor_interrompida_pelo_fim", "a\xf0\x9f", L"a\uFFFD"}),
    [](const auto& info) { return std::string(info.param.nome); });

// Os mesmos dois códigos unidade por unidade, escritos à mão, sem depender
// do compilador: no Windows, dois pares substitutos; no Linux, dois
// caracteres.
TEST(ConversaoForaDoPlanoBasico, DaAsUnidadesDaPlataforma) {
    std::wstring esperado;
    if constexpr (sizeof(wchar_t) == 2) {
        esperado = {static_cast<wchar_t>(0xD83D), static_cast<wchar_t>(0xDE00), static_cast<wchar_t>(0xDBFF),
                    static_cast<wchar_t>(0xDFFF)};
    } else {
        esperado = {static_cast<wchar_t>(0x1F600), static_cast<wchar_t>(0x10FFFF)};
    }
    EXPECT_EQ(lumiral::texto_largo("\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF"), esperado);
}

// Sequências que nenhum texto válido contém viram só caracteres de
// substituição: nunca um caractere que elas formariam se lidas ao pé da letra
// (um "/" longo demais, meio par substituto, um código além de U+10FFFF).
TEST(ConversaoMalformada, SoDaCaracteresDeSubstituicao) {
    for (const std::string malformado : {"\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xF8\x88\x80\x80\x80"}) {
        SCOPED_TRACE(::testing::PrintToString(malformado));
        const std::wstring largo = lumiral::texto_largo(malformado);
        EXPECT_FALSE(largo.empty());
        EXPECT_EQ(largo.find_first_not_of(L'\uFFFD'), std::wstring::npos);
    }
}

}  // namespace
