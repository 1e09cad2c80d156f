// Oportunidades de quebra no texto de uma caixa: onde elas entram, e onde
// nunca entram (dentro de uma letra acentuada, de uma sequência de emoji, de
// uma bandeira, de uma escrita com letras ligadas).
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ui/texto_de_caixa.h"

namespace lumiral {
namespace {

// Checks texto_de_caixa against a table of inputs and exact outputs, where Q, a zero-width space,
// marks each expected break. casos() builds the rows, and one parameterised test runs once per
// row. The rows fix both the run of 20 characters allowed before a break and the inputs that must
// come back unchanged, such as empty text or Arabic.
const std::string Q = "\u200b";

std::string vezes(const std::string& texto, std::size_t n) {
    std::string saida;
    for (std::size_t i = 0; i < n; ++i) saida += texto;
    return saida;
}

struct Caso {
    std::string nome, entrada, esperado;
};

// GoogleTest prints the parameter through this operator; without it, a failure would dump the raw
// bytes of Caso.
std::ostream& operator<<(std::ostream& saida, const Caso& caso) { return saida << caso.nome; }

std::vector<Caso> casos() {
    // The longest run left whole: 45 letters become 20, Q, 20, Q, 5, while a space or newline
    // restarts the count.
    const std::string vinte = vezes("a", 20);
    // Counts as one character: after 19 letters it is the twentieth, so Q lands behind it.
    const std::string familia = "\U0001F468\u200d\U0001F469\u200d\U0001F467";  // um emoji de cinco pontos de código
    const std::string e_agudo = "e\u0301";
    return {
        {"mensagem_comum", "Não foi possível localizar o IP. Motivo: reserved range.",
         "Não foi possível localizar o IP. Motivo: reserved range."},
        {"vazia", "", ""},
        {"palavra_no_limite", vinte, vinte},
        {"palavra_longa", vezes("a", 45), vinte + Q + vinte + Q + "aaaaa"},
        {"espacos_recomecam_a_contagem", vinte + " " + vinte + "\n" + vinte, vinte + " " + vinte + "\n" + vinte},
        {"ideogramas", vezes("服", 25), vezes("服", 20) + Q + vezes("服", 5)},
        {"acento_combinado_fica_com_a_letra", vezes("a", 19) + e_agudo + "bc", vezes("a", 19) + e_agudo + Q + "bc"},
        {"emoji_com_uniao_fica_inteiro", vezes("a", 19) + familia + "b", vezes("a", 19) + familia + Q + "b"},
        {"tom_de_pele_fica_com_o_emoji", vezes("a", 20) + "\U0001F3FD" + "b",
         vezes("a", 20) + "\U0001F3FD" + Q + "b"},
        {"seletor_de_variacao_fica", vezes("a", 20) + "\uFE0F" + "b", vezes("a", 20) + "\uFE0F" + Q + "b"},
        {"bandeira_fica_inteira", vezes("a", 20) + "\U0001F1E7\U0001F1F7" + "b",
         vezes("a", 20) + "\U0001F1E7\U0001F1F7" + Q + "b"},
        {"arabe_fica_como_esta", vezes("\u0628", 30), vezes("\u0628", 30)},
        {"devanagari_fica_como_esta", vezes("\u0915\u093F", 15), vezes("\u0915\u093F", 15)},
        {"utf8_invalido_passa_intacto", vezes("a", 20) + "\xff" + "b", vezes("a", 20) + "\xff" + Q + "b"},
    };
}

class TextoDeCaixa : public testing::TestWithParam<Caso> {};

TEST_P(TextoDeCaixa, QuebraSoOndeUmCaractereComeca) {
    const Caso& caso = GetParam();
    EXPECT_EQ(texto_de_caixa(caso.entrada), caso.esperado);
}

// The returned suffix must be unique, non-empty and made of ASCII letters, digits or underscores,
// or GoogleTest rejects it.
INSTANTIATE_TEST_SUITE_P(Casos, TextoDeCaixa, testing::ValuesIn(casos()),
                         [](const testing::TestParamInfo<Caso>& info) { return info.param.nome; });

}  // namespace
}  // namespace lumiral
