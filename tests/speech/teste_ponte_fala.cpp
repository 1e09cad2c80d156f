// A busca pela biblioteca do leitor de telas, contra bibliotecas de verdade
// que a construção gera (no Windows, das duas arquiteturas), arrumadas em
// pastas temporárias. Os mesmos casos nos dois sistemas.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/biblioteca_dinamica.h"
#include "speech/chamada_nvda.h"
#include "speech/driver_nvda_interno.h"
#include "tests/speech/busca_da_biblioteca.h"

namespace {

using namespace lumiral::teste;

const auto* const _ambiente = ::testing::AddGlobalTestEnvironment(new PastasDoTeste);

// ---------------------------------------------------------------------------
// A busca numa pasta
// ---------------------------------------------------------------------------

struct Esperado {
    std::optional<std::string> ponte;  ///< o nome cujo arquivo vira a ponte
    std::vector<std::string> cargas;   ///< os nomes cujos arquivos foram carregados, em ordem
};

struct CasoBusca {
    const char* nome;
    std::vector<std::pair<std::string, Arquivo>> arquivos;
    Esperado em_64_bits, em_32_bits;  ///< num programa de 64 bits e num de 32
};
void PrintTo(const CasoBusca& caso, std::ostream* saida) { *saida << caso.nome; }

class Busca : public BuscaDaBiblioteca, public ::testing::WithParamInterface<CasoBusca> {};

TEST_P(Busca, CarregaOPrimeiroNomeUtilizavelENadaDepoisDele) {
    const CasoBusca& caso = GetParam();
    const Esperado& esperado = PROGRAMA_DE_64_BITS ? caso.em_64_bits : caso.em_32_bits;
    for (const auto& [nome, tipo] : caso.arquivos)
        if (!disponivel(tipo)) GTEST_SKIP() << "esta construção não gerou a biblioteca de " << nome;
    for (const auto& [nome, tipo] : caso.arquivos) colocar(programa / nome, tipo);

    const lumiral::BibliotecaNvda ponte = lumiral::_carregar_nvda_de(programa);

    for (const auto& encerrar_vigia : vigias) EXPECT_FALSE(encerrar_vigia()) << "a busca abriu um FIFO";
    EXPECT_EQ(nomes_carregados(programa), esperado.cargas);
    if (!esperado.ponte) {
        EXPECT_FALSE(ponte);
        EXPECT_EQ(ponte.biblioteca, nullptr);
        return;
    }
    ASSERT_TRUE(ponte);
    EXPECT_TRUE(mesmo_arquivo(arquivo_de(ponte.falar_texto), programa / *esperado.ponte))
        << arquivo_de(ponte.falar_texto);
    lumiral::plataforma::chamar_falar_texto(ponte.falar_texto, L"Ol\u00E1, a\u00E7\u00E3o \U0001F600");
    EXPECT_EQ(ler_falas(registro_falas), std::vector<std::string>{"Olá, ação \xF0\x9F\x98\x80"});
}

const Esperado PONTE_64{NOME_64, {NOME_64}};
const Esperado PONTE_32{NOME_32, {NOME_32}};
const Esperado SEM_PONTE{std::nullopt, {}};

const std::vector<CasoBusca> CASOS_BUSCA{
    // Cada nome com a biblioteca da sua arquitetura, como a biblioteca é
    // distribuída: cada programa pega a sua, e a outra nunca é carregada.
    {"os_dois_nomes", {{NOME_64, Arquivo::GRAVADORA_64}, {NOME_32, Arquivo::GRAVADORA_32}}, PONTE_64, PONTE_32},
    // Os dois nomes utilizáveis: o segundo nunca é examinado.
    {"os_dois_nomes_desta_arquitetura",
     {{NOME_64, Arquivo::GRAVADORA}, {NOME_32, Arquivo::GRAVADORA}},
     PONTE_64,
     PONTE_64},
    // Arquitetura errada: o arquivo é deixado de lado sem carregar, e nada fala.
    {"so_o_de_64_bits", {{NOME_64, Arquivo::GRAVADORA_64}}, PONTE_64, SEM_PONTE},
    {"so_o_de_32_bits", {{NOME_32, Arquivo::GRAVADORA_32}}, SEM_PONTE, PONTE_32},
    // O nome não diz a arquitetura: o que decide é se a biblioteca carrega.
    {"so_o_nome_de_32_desta_arquitetura", {{NOME_32, Arquivo::GRAVADORA}}, PONTE_32, PONTE_32},
    {"32_bits_com_o_nome_de_64",
     {{NOME_64, Arquivo::GRAVADORA_32}, {NOME_32, Arquivo::GRAVADORA}},
     PONTE_32,
     PONTE_64},
    // O que tem o nome de 64 bits e não é biblioteca nenhuma fica de lado.
    {"texto_com_o_nome_de_64", {{NOME_64, Arquivo::TEXTO}, {NOME_32, Arquivo::GRAVADORA}}, PONTE_32, PONTE_32},
    {"vazio_com_o_nome_de_64", {{NOME_64, Arquivo::VAZIO}, {NOME_32, Arquivo::GRAVADORA}}, PONTE_32, PONTE_32},
    {"pasta_com_o_nome_de_64", {{NOME_64, Arquivo::PASTA}, {NOME_32, Arquivo::GRAVADORA}}, PONTE_32, PONTE_32},
    {"fifo_com_o_nome_de_64", {{NOME_64, Arquivo::FIFO}, {NOME_32, Arquivo::GRAVADORA}}, PONTE_32, PONTE_32},
    {"sem_a_funcao_no_de_64",
     {{NOME_64, Arquivo::SEM_FALA}, {NOME_32, Arquivo::GRAVADORA}},
     {NOME_32, {NOME_64, NOME_32}},
     {NOME_32, {NOME_64, NOME_32}}},
    {"nenhum_utilizavel",
     {{NOME_64, Arquivo::TEXTO}, {NOME_32, Arquivo::SEM_FALA}},
     {std::nullopt, {NOME_32}},
     {std::nullopt, {NOME_32}}},
    {"pasta_sem_os_arquivos", {}, SEM_PONTE, SEM_PONTE},
};

/// Os casos que este sistema consegue montar: sem pipes com nome, nenhum com FIFO.
std::vector<CasoBusca> casos_daqui() {
    std::vector<CasoBusca> casos;
    for (const CasoBusca& caso : CASOS_BUSCA) {
        bool com_fifo = false;
        for (const auto& arquivo : caso.arquivos) com_fifo = com_fifo || arquivo.second == Arquivo::FIFO;
        if (TEM_FIFO || !com_fifo) casos.push_back(caso);
    }
    return casos;
}

INSTANTIATE_TEST_SUITE_P(Casos, Busca, ::testing::ValuesIn(casos_daqui()),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST_F(BuscaDaBiblioteca, UmaPastaQueNaoExisteNaoDaPonte) {
    const lumiral::BibliotecaNvda ponte = lumiral::_carregar_nvda_de(programa / "nao-existe");
    EXPECT_FALSE(ponte);
    EXPECT_EQ(ponte.biblioteca, nullptr);
}

// Uma biblioteca que carregou mas não tinha a função de falar é liberada de
// novo: nada dela fica carregado depois da busca.
TEST_F(BuscaDaBiblioteca, UmaBibliotecaSemAFuncaoELiberada) {
    colocar(programa / NOME_64, Arquivo::SEM_FALA);
    colocar(programa / NOME_32, Arquivo::SEM_FALA);
    const lumiral::BibliotecaNvda ponte = lumiral::_carregar_nvda_de(programa);
    EXPECT_FALSE(ponte);
    EXPECT_EQ(ler_cargas(registro_cargas).size(), 2u) << "as duas foram carregadas e examinadas";
    for (const std::string& nome : {NOME_64, NOME_32}) EXPECT_FALSE(ainda_carregada(programa / nome)) << nome;
}

// Só um caminho absoluto é carregado: um nome solto ou um caminho relativo
// poria o carregador a procurar no seu próprio caminho, no PATH ou na pasta
// de trabalho, que aqui é a pasta com a biblioteca.
TEST_F(BuscaDaBiblioteca, SoUmCaminhoAbsolutoECarregado) {
    colocar(programa / NOME_64, Arquivo::GRAVADORA);
    const fs::path pasta_relativa = fs::path("..") / programa.filename();
    std::vector<fs::path> relativos{BIBLIOTECA_DO_SISTEMA, NOME_64, fs::path(".") / NOME_64, pasta_relativa / NOME_64};
    for (const fs::path& outro : outras_formas_relativas(programa / NOME_64)) relativos.push_back(outro);

    const fs::path antes = fs::current_path();
    fs::current_path(programa);
    std::vector<void*> carregadas;
    for (const fs::path& caminho : relativos) carregadas.push_back(lumiral::plataforma::carregar_biblioteca(caminho));
    const bool ponte_da_pasta_atual = bool(lumiral::_carregar_nvda_de("."));
    const bool ponte_da_pasta_relativa = bool(lumiral::_carregar_nvda_de(pasta_relativa));
    fs::current_path(antes);

    for (std::size_t i = 0; i < relativos.size(); ++i) {
        ASSERT_FALSE(relativos[i].is_absolute()) << relativos[i].u8string();
        EXPECT_EQ(carregadas[i], nullptr) << relativos[i].u8string();
        lumiral::plataforma::liberar_biblioteca(carregadas[i]);
    }
    EXPECT_FALSE(ponte_da_pasta_atual);
    EXPECT_FALSE(ponte_da_pasta_relativa);
    EXPECT_TRUE(ler_cargas(registro_cargas).empty());
    EXPECT_TRUE(lumiral::_carregar_nvda_de(programa)) << "o mesmo arquivo pelo caminho absoluto carrega";
}

}  // namespace
