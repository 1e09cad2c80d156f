// A ponte como o programa a decide no início: procurada só na pasta do
// executável em execução. Este arquivo é compilado duas vezes, com a
// biblioteca gravadora ao lado do programa de teste (LUMIRAL_COM_BIBLIOTECA 1)
// e sem ela (0); o ctest roda os dois a partir de uma pasta isca que tem a
// biblioteca gravadora com os dois nomes e também está no LD_LIBRARY_PATH,
// para que uma busca na pasta de trabalho ou no caminho de bibliotecas a carregasse.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/biblioteca_dinamica.h"
#include "speech/fala.h"
#include "speech/driver_nvda_interno.h"
#include "tests/speech/registro_fala.h"
#include "tests/textos_esperados.h"

namespace fs = std::filesystem;
namespace esperado = lumiral::teste::esperado;
using lumiral::teste::ler_cargas;
using lumiral::teste::ler_falas;

namespace {

fs::path _pasta;

std::string registro_cargas() { return (_pasta / "cargas.txt").string(); }

bool com_biblioteca() { return LUMIRAL_COM_BIBLIOTECA != 0; }

TEST(Programa, AIscaEstaNaPastaDeTrabalhoENoCaminhoDeBibliotecas) {
    const char* caminho = std::getenv("LD_LIBRARY_PATH");
    ASSERT_NE(caminho, nullptr);
    EXPECT_EQ(fs::path(caminho), fs::current_path());
    for (const auto nome : lumiral::NVDA_DLL_NAMES) EXPECT_TRUE(fs::exists(fs::current_path() / std::string(nome)));
    EXPECT_NE(fs::current_path(), fs::path(LUMIRAL_PASTA_DO_TESTE));
}

TEST(Programa, APastaDoExecutavelEADoProprioPrograma) {
    EXPECT_EQ(lumiral::plataforma::diretorio_do_executavel(), fs::path(LUMIRAL_PASTA_DO_TESTE));
}

TEST(Programa, SoABibliotecaAoLadoDoProgramaECarregada) {
    const std::vector<std::string> esperadas =
        com_biblioteca() ? std::vector<std::string>{(fs::path(LUMIRAL_PASTA_DO_TESTE) / std::string(lumiral::NVDA_DLL_NAMES[0])).string()}
                         : std::vector<std::string>{};
    EXPECT_EQ(ler_cargas(registro_cargas()), esperadas);
    EXPECT_EQ(static_cast<bool>(lumiral::_carregar_nvda()), com_biblioteca());
}

struct CasoFala {
    const char* nome;
    std::vector<std::string> textos;  ///< entregues a falar, em ordem
    std::vector<std::string> falas;   ///< o que a biblioteca recebe, quando ela está lá
};
void PrintTo(const CasoFala& caso, std::ostream* saida) { *saida << caso.nome; }

class Falar : public ::testing::TestWithParam<CasoFala> {};

TEST_P(Falar, EntregaCadaTextoNaoVazioABiblioteca) {
    const std::string registro = (_pasta / (std::string(GetParam().nome) + ".txt")).string();
    setenv("LUMIRAL_TESTE_FALA_ARQUIVO", registro.c_str(), 1);
    for (const auto& texto : GetParam().textos) lumiral::falar(texto);
    EXPECT_EQ(ler_falas(registro), com_biblioteca() ? GetParam().falas : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Falar,
    ::testing::Values(
        CasoFala{"vazio", {""}, {}},
        CasoFala{"saudacao", {esperado::SAUDACAO}, {esperado::SAUDACAO}},
        CasoFala{"em_ordem", {esperado::CONSULTANDO, "", esperado::SUCESSO}, {esperado::CONSULTANDO, esperado::SUCESSO}},
        CasoFala{"acentos", {"Região ou estado: São Paulo. Organização: Ação"}, {"Região ou estado: São Paulo. Organização: Ação"}},
        CasoFala{"quatro_bytes", {"Cidade: \xF0\x9F\x98\x80"}, {"Cidade: \xF0\x9F\x98\x80"}},
        CasoFala{"bytes_invalidos", {"a\xFF" "b \xC3"}, {"a\xEF\xBF\xBD" "b \xEF\xBF\xBD"}},
        CasoFala{"quebra_de_linha", {"linha 1\nlinha 2"}, {"linha 1\nlinha 2"}}),
    [](const auto& info) { return std::string(info.param.nome); });

}  // namespace

// Como no programa: a ponte é decidida uma vez, antes de qualquer outra coisa rodar.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    std::string modelo = (fs::temp_directory_path() / "lumiral-fala-programa-XXXXXX").string();
    if (!mkdtemp(modelo.data())) return 2;
    _pasta = modelo;
    setenv("LUMIRAL_TESTE_CARGA_ARQUIVO", registro_cargas().c_str(), 1);
    lumiral::iniciar_fala();
    const int resultado = RUN_ALL_TESTS();
    std::error_code erro;
    fs::remove_all(_pasta, erro);
    return resultado;
}
