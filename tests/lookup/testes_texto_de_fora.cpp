// O texto de fora (um valor da resposta, o motivo de uma falha) pela regra
// única dele: o corte em 300 caracteres como o usuário os vê, sem partir um
// grafema; nenhum controle bidirecional; um texto sem nada visível lê "Não
// disponível"; bytes malformados viram U+FFFD.
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "lookup/consulta_interna.h"
#include "lookup/erros.h"
#include "lookup/resultado_ip.h"
#include "lookup/texto.h"
#include "tests/lookup/nome_de_caso.h"
#include "tests/textos_esperados.h"

namespace {

using namespace lumiral::teste::esperado;

std::string vezes(const std::string& parte, std::size_t n) {
    std::string texto;
    for (std::size_t i = 0; i < n; ++i) texto += parte;
    return texto;
}

const std::string A299(299, 'a');
const std::string E_AGUDO = "e\u0301";                                // e + acento agudo combinado
const std::string FAMILIA = "\U0001F468\u200D\U0001F469\u200D\U0001F467";  // homem ZWJ mulher ZWJ menina
const std::string BANDEIRA = "\U0001F1E7\U0001F1F7";                  // B R: a bandeira do Brasil
const std::string HAN = "\u1112\u1161\u11AB";                         // 한 em jamos que se unem
const std::string CORACAO = "\u2764\uFE0F";                           // com o seletor de emoji

struct CasoTexto {
    std::string nome;
    std::string entrada;
    std::string saida;
};
void PrintTo(const CasoTexto& caso, std::ostream* saida) { *saida << caso.nome; }

class TextoDeFora : public ::testing::TestWithParam<CasoTexto> {};

TEST_P(TextoDeFora, MostraSoOQueSeVeInteiro) { EXPECT_EQ(lumiral::texto_de_fora(GetParam().entrada), GetParam().saida); }

INSTANTIATE_TEST_SUITE_P(
    Corte, TextoDeFora,
    ::testing::Values(
        CasoTexto{"ascii_no_limite", std::string(300, 'a'), std::string(300, 'a')},
        CasoTexto{"ascii_cortado", std::string(301, 'a'), std::string(300, 'a') + RETICENCIAS},
        // O 300º caractere de cada um destes é feito de vários códigos.
        CasoTexto{"marca_combinada", A299 + E_AGUDO + "x", A299 + E_AGUDO + RETICENCIAS},
        CasoTexto{"familia_unida_por_zwj", A299 + FAMILIA + "x", A299 + FAMILIA + RETICENCIAS},
        CasoTexto{"bandeira", A299 + BANDEIRA + "x", A299 + BANDEIRA + RETICENCIAS},
        CasoTexto{"hangul_em_jamos", A299 + HAN + "x", A299 + HAN + RETICENCIAS},
        CasoTexto{"emoji_com_seletor_no_fim", A299 + CORACAO + "x", A299 + CORACAO + RETICENCIAS},
        CasoTexto{"trezentas_bandeiras_cabem", vezes(BANDEIRA, 300), vezes(BANDEIRA, 300)},
        CasoTexto{"trezentas_e_uma_bandeiras", vezes(BANDEIRA, 301), vezes(BANDEIRA, 300) + RETICENCIAS},
        // Os códigos somados também têm limite: 240 famílias de 5 códigos são 1200.
        CasoTexto{"familias_ate_o_limite_de_codigos", vezes(FAMILIA, 241), vezes(FAMILIA, 240) + RETICENCIAS},
        CasoTexto{"grafema_de_marcas_sem_fim", "ab" + vezes("e" + vezes("\u0301", 5000), 1), "ab" + RETICENCIAS},
        CasoTexto{"so_um_grafema_de_marcas_sem_fim", "e" + vezes("\u0301", 5000), RETICENCIAS},
        CasoTexto{"espaco_antes_do_corte_sai", A299 + " b", A299 + RETICENCIAS},
        // Um prefixo (U+0604) se une ao espaço seguinte, ou ao controle escrito como espaço, num grafema só.
        CasoTexto{"prefixo_entre_controles", "\x18\u0604\x07", "\u0604"},
        CasoTexto{"prefixo_e_espaco_no_fim", "a\u0604 ", "a\u0604"},
        CasoTexto{"prefixo_e_espaco_largo_no_fim", "a\u0604\u3000", "a\u0604"},
        CasoTexto{"prefixo_e_espaco_no_meio", "\u0604 a", "\u0604 a"},
        CasoTexto{"invisiveis_do_comeco_nao_contam", vezes("\u200B", 500) + std::string(300, 'a'),
                  std::string(300, 'a')}),
    [](const auto& info) { return lumiral::teste::nome_de_caso(info.index, info.param.nome); });

INSTANTIATE_TEST_SUITE_P(
    Direcao, TextoDeFora,
    ::testing::Values(CasoTexto{"lrm", "a\u200Eb", "ab"}, CasoTexto{"rlm", "a\u200Fb", "ab"},
                      CasoTexto{"alm", "a\u061Cb", "ab"}, CasoTexto{"lre", "a\u202Ab", "ab"},
                      CasoTexto{"rle", "a\u202Bb", "ab"}, CasoTexto{"pdf", "a\u202Cb", "ab"},
                      CasoTexto{"lro", "a\u202Db", "ab"}, CasoTexto{"rlo", "a\u202Eb", "ab"},
                      CasoTexto{"lri", "a\u2066b", "ab"}, CasoTexto{"rli", "a\u2067b", "ab"},
                      CasoTexto{"fsi", "a\u2068b", "ab"}, CasoTexto{"pdi", "a\u2069b", "ab"},
                      CasoTexto{"latitude_com_rlm", "\u200F-23.5475", "-23.5475"},
                      CasoTexto{"regiao_com_alm", "\u061C-12 Sul", "-12 Sul"},
                      // Sem eles, o que sobra é um grafema só.
                      CasoTexto{"entre_letra_e_marca", "e\u200F\u0301", E_AGUDO}),
    [](const auto& info) { return lumiral::teste::nome_de_caso(info.index, info.param.nome); });

INSTANTIATE_TEST_SUITE_P(
    Invisiveis, TextoDeFora,
    ::testing::Values(CasoTexto{"vazio", "", NAO_DISPONIVEL},
                      CasoTexto{"espaco_de_largura_zero", "\u200B", NAO_DISPONIVEL},
                      CasoTexto{"agregador_de_palavras", "\u2060", NAO_DISPONIVEL},
                      CasoTexto{"marca_de_ordem_de_bytes", "\uFEFF", NAO_DISPONIVEL},
                      CasoTexto{"todos_com_espacos", " \u200B\u2060\uFEFF\u00A0\u3000 ", NAO_DISPONIVEL},
                      CasoTexto{"controles_e_direcao", "\u0001\u200F\u2028\u00AD", NAO_DISPONIVEL},
                      CasoTexto{"espaco_com_seletor", " \uFE0F", NAO_DISPONIVEL},
                      CasoTexto{"nas_pontas_saem", "\u200B\uFEFFabc\u2060\u00A0", "abc"},
                      CasoTexto{"no_meio_ficam", "a\u200Bb", "a\u200Bb"},
                      // Um espaço com marca no começo: o texto começa pela marca.
                      CasoTexto{"espaco_com_marca_no_comeco", "\u00A0\u0301x", "\u0301x"},
                      CasoTexto{"zwj_e_seletor_de_um_emoji_ficam", FAMILIA + " " + CORACAO, FAMILIA + " " + CORACAO}),
    [](const auto& info) { return lumiral::teste::nome_de_caso(info.index, info.param.nome); });

INSTANTIATE_TEST_SUITE_P(
    Malformado, TextoDeFora,
    ::testing::Values(CasoTexto{"byte_solto", "a\xff" "b", "a\uFFFD" "b"},
                      CasoTexto{"sequencia_interrompida", "a\xe2\x82" "b", "a\uFFFD" "b"},
                      CasoTexto{"no_fim", "a\xf0\x9f\x87", "a\uFFFD"},
                      CasoTexto{"metade_de_par_substituto", "\xed\xa0\x80", "\uFFFD"},
                      CasoTexto{"forma_longa_de_uma_barra", "\xc0\xaf", "\uFFFD"}),
    [](const auto& info) { return lumiral::teste::nome_de_caso(info.index, info.param.nome); });

// A mesma regra no campo e no motivo da falha.
TEST(TextoDeForaNaResposta, ValorSoDeInvisiveisNoCampoENoMotivo) {
    const auto r = lumiral::ResultadoIP::de_api(
        nlohmann::json::parse(R"({"city":"\u200B\u2060\uFEFF","country":"\u200F","lat":"\u200F-23.5475"})"));
    EXPECT_EQ(r.campo("cidade"), NAO_DISPONIVEL);
    EXPECT_EQ(r.campo("pais"), NAO_DISPONIVEL);
    EXPECT_EQ(r.campo("latitude"), "-23.5475");
    try {
        lumiral::_interpretar_resposta(200, R"({"status":"fail","message":"\u200B\u2060\uFEFF"})");
        FAIL() << "sem falha";
    } catch (const lumiral::FalhaConsulta& falha) {
        EXPECT_EQ(std::string(falha.what()), PREFIXO_MOTIVO + NAO_DISPONIVEL + ".");
    }
}

}  // namespace
