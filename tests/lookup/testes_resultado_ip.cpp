// O registro do resultado: os valores da resposta como texto de exibição, o
// registro feito a partir de uma resposta, o seu resumo falado e a tabela de campos.
#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "lookup/campos.h"
#include "lookup/resultado_ip.h"
#include "lookup/valor_json.h"
#include "tests/textos_esperados.h"
#include "tests/lookup/nome_de_caso.h"

namespace {

using namespace lumiral::teste::esperado;
using nlohmann::json;
using lumiral::ResultadoIP;


// ---------------------------------------------------------------------------
// valor_ou_indisponivel

struct CasoValor {
    std::optional<json> valor;  ///< nullopt: o membro não existe
    // Expected display text, compared exactly, so a stray space or an extra digit fails the row.
    std::string texto;
};

// GoogleTest finds this by argument-dependent lookup and uses it to show the parameter. dump()
// throws on strings that are not valid UTF-8, so rows of this table must hold valid text; the
// invalid bytes are tested apart, in ValorOuIndisponivelOutrosTipos.
void PrintTo(const CasoValor& caso, std::ostream* saida) {
    *saida << (caso.valor ? caso.valor->dump() : std::string("(ausente)"));
}

class ValorOuIndisponivel : public ::testing::TestWithParam<CasoValor> {};

TEST_P(ValorOuIndisponivel, DaOTextoDeExibicao) {
    const CasoValor& caso = GetParam();
    // The optional becomes a pointer: nullptr stands for a member that does not exist, while
    // json(nullptr) is a member that exists and holds null. Both must give the same placeholder,
    // but they reach the function by different routes, so each has its own row.
    EXPECT_EQ(lumiral::valor_ou_indisponivel(caso.valor ? &*caso.valor : nullptr), caso.texto);
}

// The first five rows pin what counts as unavailable: absent, null, empty and whitespace only.
// Text is trimmed at the ends but keeps inner spaces, as in "  São Paulo \n". The numeric rows
// cover the edges of the conversion: 35.0 loses its fraction, -0.0 loses its sign, 1e21 and 1.5e-7
// are written out without an exponent, and 18446744073709551615 is the largest unsigned 64-bit
// value, which neither a signed integer nor a double can hold exactly.
INSTANTIATE_TEST_SUITE_P(
    Tabela, ValorOuIndisponivel,
    ::testing::Values(
        CasoValor{std::nullopt, NAO_DISPONIVEL},
        CasoValor{json(nullptr), NAO_DISPONIVEL},
        CasoValor{json(""), NAO_DISPONIVEL},
        CasoValor{json("   "), NAO_DISPONIVEL},
        CasoValor{json(" \t\r\n"), NAO_DISPONIVEL},
        CasoValor{json("Brasil"), "Brasil"},
        CasoValor{json("  São Paulo \n"), "São Paulo"},
        CasoValor{json(NAO_DISPONIVEL), NAO_DISPONIVEL},
        CasoValor{json("0"), "0"},
        // Números como texto decimal simples: sem expoente, sem dígitos de enchimento.
        CasoValor{json(-23.5475), "-23.5475"},
        CasoValor{json(-46.6361), "-46.6361"},
        CasoValor{json(35), "35"},
        CasoValor{json(-35), "-35"},
        CasoValor{json(35.0), "35"},
        CasoValor{json(0.1), "0.1"},
        CasoValor{json(0.0), "0"},
        CasoValor{json(-0.0), "0"},
        CasoValor{json(100000), "100000"},
        CasoValor{json(1e21), "1000000000000000000000"},
        CasoValor{json(1.5e-7), "0.00000015"},
        CasoValor{json(18446744073709551615u), "18446744073709551615"},
        CasoValor{json::parse("-23.5475"), "-23.5475"},
        CasoValor{json::parse("1E2"), "100"}),
    [](const auto& info) {
        // GoogleTest requires unique case names, and the dumped text alone would repeat:
        // json(-23.5475) and json::parse("-23.5475") both dump as -23.5475. The index tells such
        // rows apart.
        return lumiral::teste::nome_de_caso(info.index, info.param.valor ? info.param.valor->dump() : "ausente");
    });

// Covers values that are neither text nor numbers, plus a string of invalid UTF-8, on which a
// plain dump() would throw. Only the general promise is checked: no exception, not empty, no
// whitespace at either end.
TEST(ValorOuIndisponivelOutrosTipos, NuncaFalhaNemFicaVazio) {
    // A forma em texto deles é livre, mas é texto de exibição do mesmo jeito.
    const json valores[] = {json(true), json(false), json::array({1, 2}), json::object({{"a", 1}}),
                            json::array(), json::object(), json(std::string("\xff\xfe"))};
    for (std::size_t i = 0; i < std::size(valores); ++i) {
        std::string texto;
        EXPECT_NO_THROW(texto = lumiral::valor_ou_indisponivel(&valores[i])) << i;
        // Must be an ASSERT: front() and back() below are undefined on an empty string.
        ASSERT_FALSE(texto.empty()) << i;
        EXPECT_EQ(std::string(" \t\r\n").find(texto.front()), std::string::npos) << i;
        EXPECT_EQ(std::string(" \t\r\n").find(texto.back()), std::string::npos) << i;
    }
}

// ---------------------------------------------------------------------------
// de_api e a leitura dos campos pelo nome

using Campos = std::array<std::string, 10>;  // na ordem de RESULTADO_CAMPOS

// Reads the record through the table, so position i of the result belongs to entry i of
// RESULTADO_CAMPOS. The array has ten places and operator[] does not check bounds, so Campos must
// grow together with the table.
Campos campos_de(const ResultadoIP& r) {
    Campos campos;
    for (std::size_t i = 0; i < lumiral::RESULTADO_CAMPOS.size(); ++i) {
        campos[i] = r.campo(lumiral::RESULTADO_CAMPOS[i].nome);
    }
    return campos;
}

// The expected values are positional: ip first, organizacao last, whatever the order of the
// members in the JSON.
struct CasoDeApi {
    const char* nome;
    const char* resposta;
    Campos campos;
};
void PrintTo(const CasoDeApi& caso, std::ostream* saida) { *saida << caso.nome; }

class DeApi : public ::testing::TestWithParam<CasoDeApi> {};

// The same record is read twice, by the names in the table and by names written out here.
// Reordering the table breaks the first comparison alone; renaming a field makes the literal
// lookup throw std::out_of_range.
TEST_P(DeApi, PreencheCadaCampoComSeuMembro) {
    const ResultadoIP r = ResultadoIP::de_api(json::parse(GetParam().resposta));
    EXPECT_EQ(campos_de(r), GetParam().campos);
    // Cada campo lido pelo seu próprio nome, como a janela e o resumo o chamam.
    EXPECT_EQ((Campos{r.campo("ip"), r.campo("pais"), r.campo("regiao"), r.campo("cidade"), r.campo("cep"),
                      r.campo("latitude"), r.campo("longitude"), r.campo("fuso_horario"), r.campo("isp"),
                      r.campo("organizacao")}),
              GetParam().campos);
}

INSTANTIATE_TEST_SUITE_P(
    Tabela, DeApi,
    ::testing::Values(
        CasoDeApi{"completa",
                  R"({"status":"success","country":"Brasil","regionName":"São Paulo","city":"São Paulo",
                      "zip":"01310-100","lat":-23.5475,"lon":-46.6361,"timezone":"America/Sao_Paulo",
                      "isp":"Provedor Exemplo Ltda","org":"Organização Exemplo","query":"200.160.2.3"})",
                  {"200.160.2.3", "Brasil", "São Paulo", "São Paulo", "01310-100", "-23.5475", "-46.6361",
                   "America/Sao_Paulo", "Provedor Exemplo Ltda", "Organização Exemplo"}},
        CasoDeApi{"em_branco_nulos_e_ausentes",
                  R"({"status":"success","country":"  Brasil ","regionName":"","city":null,"zip":"",
                      "lat":35,"timezone":"\t","org":"   "})",
                  {NAO_DISPONIVEL, "Brasil", NAO_DISPONIVEL, NAO_DISPONIVEL, NAO_DISPONIVEL, "35", NAO_DISPONIVEL, NAO_DISPONIVEL, NAO_DISPONIVEL, NAO_DISPONIVEL}},
        CasoDeApi{"outros_membros_ignorados",
                  R"({"status":"fail","message":"x","ip":"1.1.1.1","pais":"X","as":"AS1","query":"9.9.9.9",
                      "countryCode":"BR","lat":"-23.5","lon":"texto"})",
                  {"9.9.9.9", NAO_DISPONIVEL, NAO_DISPONIVEL, NAO_DISPONIVEL, NAO_DISPONIVEL, "-23.5", "texto", NAO_DISPONIVEL, NAO_DISPONIVEL, NAO_DISPONIVEL}},
        CasoDeApi{"objeto_vazio", "{}", {NAO_DISPONIVEL, NAO_DISPONIVEL, NAO_DISPONIVEL, NAO_DISPONIVEL, NAO_DISPONIVEL, NAO_DISPONIVEL, NAO_DISPONIVEL, NAO_DISPONIVEL, NAO_DISPONIVEL, NAO_DISPONIVEL}},
        CasoDeApi{"nao_objeto", "[\"8.8.8.8\"]", {NAO_DISPONIVEL, NAO_DISPONIVEL, NAO_DISPONIVEL, NAO_DISPONIVEL, NAO_DISPONIVEL, NAO_DISPONIVEL, NAO_DISPONIVEL, NAO_DISPONIVEL, NAO_DISPONIVEL, NAO_DISPONIVEL}}),
    [](const auto& info) { return std::string(info.param.nome); });

// Fields answer to their own names only: "query" is the member of the response behind ip, not a
// field, and "IP" shows that case matters. An unknown name throws instead of returning the
// placeholder, so a typo cannot pass for missing data.
TEST(ResultadoIPCampo, NomeForaDaTabelaFalha) {
    const ResultadoIP r = ResultadoIP::de_api(json::object());
    EXPECT_THROW(r.campo("query"), std::out_of_range);
    EXPECT_THROW(r.campo(""), std::out_of_range);
    EXPECT_THROW(r.campo("IP"), std::out_of_range);
}

// Imutável, feito só por de_api, um valor simples.
static_assert(!std::is_default_constructible_v<ResultadoIP>);
static_assert(!std::is_copy_assignable_v<ResultadoIP>);
static_assert(!std::is_move_assignable_v<ResultadoIP>);
// A new record may be copied from an existing one, but the assertions above keep an existing one
// from being overwritten.
static_assert(std::is_copy_constructible_v<ResultadoIP>);
static_assert(!std::is_polymorphic_v<ResultadoIP>);

// ---------------------------------------------------------------------------
// resumo_falado

TEST(ResumoFalado, FalaOsCincoCamposComSeusLiterais) {
    const ResultadoIP r = ResultadoIP::de_api(json::parse(
        R"({"query":"8.8.8.8","country":"Estados Unidos","regionName":"Virgínia","city":"Ashburn",
            "zip":"20149","lat":39.03,"lon":-77.5,"timezone":"America/New_York","isp":"Google LLC",
            "org":"Google Public DNS"})"));
    // The comparison is exact, so it also proves that zip, coordinates, timezone and org are left
    // out. Each value ends with a full stop, followed by a space except after the last.
    EXPECT_EQ(r.resumo_falado(),
              INICIO_RESUMO + RESUMO_IP + "8.8.8.8. " + RESUMO_PAIS + "Estados Unidos. " + RESUMO_REGIAO +
                  "Virgínia. " + RESUMO_CIDADE + "Ashburn. " + RESUMO_PROVEDOR + "Google LLC.");
}

TEST(ResumoFalado, CamposIndisponiveisSaoFaladosComoTal) {
    // Só os campos não falados vêm: faltam os cinco falados.
    const ResultadoIP r = ResultadoIP::de_api(
        json::parse(R"({"zip":"20149","lat":1,"lon":2,"timezone":"UTC","org":"Organização"})"));
    // A missing value does not drop its sentence: the label stays and the placeholder is spoken in
    // its place.
    EXPECT_EQ(r.resumo_falado(),
              INICIO_RESUMO + RESUMO_IP + NAO_DISPONIVEL + ". " + RESUMO_PAIS + NAO_DISPONIVEL + ". " + RESUMO_REGIAO +
                  NAO_DISPONIVEL + ". " + RESUMO_CIDADE + NAO_DISPONIVEL + ". " + RESUMO_PROVEDOR + NAO_DISPONIVEL + ".");
}

// Each value is cut on its own, not the summary as a whole: 100000 characters become the first 300
// plus an ellipsis, which is not counted in the 300, and the full stop still follows.
TEST(ResumoFalado, ValoresEnormesFalamSoOComecoDeCada) {
    const std::string enorme(100000, 'x');
    json resposta = json::object();
    for (const char* membro : {"query", "country", "regionName", "city", "isp"}) resposta[membro] = enorme;
    const std::string cortado = std::string(300, 'x') + "…";
    EXPECT_EQ(ResultadoIP::de_api(resposta).resumo_falado(),
              INICIO_RESUMO + RESUMO_IP + cortado + ". " + RESUMO_PAIS + cortado + ". " + RESUMO_REGIAO + cortado +
                  ". " + RESUMO_CIDADE + cortado + ". " + RESUMO_PROVEDOR + cortado + ".");
}

// ---------------------------------------------------------------------------
// RESULTADO_CAMPOS

TEST(ResultadoCampos, NomesERotulosNaOrdem) {
    // This order is the one Campos and the expected rows of DeApi rely on; a change here has to be
    // repeated there.
    const std::array<std::pair<std::string, std::string>, 10> esperado{{
        {"ip", ROTULO_IP},
        {"pais", ROTULO_PAIS},
        {"regiao", ROTULO_REGIAO},
        {"cidade", ROTULO_CIDADE},
        {"cep", ROTULO_CEP},
        {"latitude", ROTULO_LATITUDE},
        {"longitude", ROTULO_LONGITUDE},
        {"fuso_horario", ROTULO_FUSO_HORARIO},
        {"isp", ROTULO_ISP},
        {"organizacao", ROTULO_ORGANIZACAO},
    }};
    // Stops the test on a size mismatch, since the loop indexes both arrays with the same i.
    ASSERT_EQ(lumiral::RESULTADO_CAMPOS.size(), esperado.size());
    for (std::size_t i = 0; i < esperado.size(); ++i) {
        // Converting to std::string makes the comparison one of text, not of pointers.
        EXPECT_EQ(std::string(lumiral::RESULTADO_CAMPOS[i].nome), esperado[i].first) << i;
        EXPECT_EQ(std::string(lumiral::RESULTADO_CAMPOS[i].rotulo), esperado[i].second) << i;
    }
}

}  // namespace
