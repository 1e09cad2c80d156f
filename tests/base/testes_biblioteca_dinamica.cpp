// O carregador de bibliotecas compartilhadas: o que ele abre por um caminho
// completo, o que abre só pelo nome do arquivo, e tudo o que ele recusa. A
// biblioteca aberta é de verdade (biblioteca_exemplo.cpp); o caminho do
// carregador leva à pasta dela.
#include <stdlib.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/biblioteca_dinamica.h"

namespace fs = std::filesystem;

namespace {

using Exemplo = int (*)();

// Se o handle é o da biblioteca de exemplo, com a sua função respondendo.
bool e_o_exemplo(void* biblioteca) {
    Exemplo funcao = nullptr;
    return lumiral::plataforma::obter_funcao(biblioteca, "lumiral_exemplo", funcao) && funcao() == 42;
}

// Uma pasta do próprio teste com a biblioteca sob outras formas.
class Pasta : public ::testing::Test {
protected:
    void SetUp() override {
        std::string modelo = (fs::temp_directory_path() / "carregador-XXXXXX").string();
        ASSERT_NE(mkdtemp(modelo.data()), nullptr);
        pasta = modelo;
        fs::copy_file(LUMIRAL_BIBLIOTECA_EXEMPLO, pasta / "copia.so");
        fs::create_symlink(pasta / "copia.so", pasta / "ligacao.so");
        fs::create_directory(pasta / "pasta.so");
        ASSERT_EQ(mkfifo((pasta / "fila.so").c_str(), 0600), 0);
    }
    void TearDown() override { fs::remove_all(pasta); }
    fs::path pasta;
};

struct CasoCaminho {
    const char* nome;
    const char* arquivo;  ///< dentro da pasta do teste
    bool absoluto;
    bool carrega;
};
void PrintTo(const CasoCaminho& caso, std::ostream* saida) { *saida << caso.nome; }

class PorCaminho : public Pasta, public ::testing::WithParamInterface<CasoCaminho> {};

// Roda na pasta do teste, para que um nome relativo encontrasse ali a
// biblioteca se ela um dia fosse procurada assim.
TEST_P(PorCaminho, SoUmArquivoComumPeloCaminhoAbsoluto) {
    const CasoCaminho& caso = GetParam();
    const fs::path antes = fs::current_path();
    fs::current_path(pasta);
    void* biblioteca =
        lumiral::plataforma::carregar_biblioteca(caso.absoluto ? pasta / caso.arquivo : fs::path(caso.arquivo));
    fs::current_path(antes);
    EXPECT_EQ(biblioteca != nullptr, caso.carrega);
    if (caso.carrega) {
        EXPECT_TRUE(e_o_exemplo(biblioteca));
    }
    lumiral::plataforma::liberar_biblioteca(biblioteca);
}

INSTANTIATE_TEST_SUITE_P(
    Tabela, PorCaminho,
    ::testing::Values(CasoCaminho{"arquivo_comum", "copia.so", true, true},
                      CasoCaminho{"ligacao_para_arquivo_comum", "ligacao.so", true, true},
                      CasoCaminho{"relativo", "copia.so", false, false},
                      CasoCaminho{"relativo_com_pasta", "./copia.so", false, false},
                      CasoCaminho{"inexistente", "nao-existe.so", true, false},
                      CasoCaminho{"pasta", "pasta.so", true, false},
                      // Abrir um FIFO bloquearia até chegar quem escreva.
                      CasoCaminho{"fila_sem_escritor", "fila.so", true, false},
                      CasoCaminho{"vazio", "", false, false}),
    [](const auto& info) { return std::string(info.param.nome); });

struct CasoNome {
    const char* nome;
    std::string arquivo;
    bool carrega;
};
void PrintTo(const CasoNome& caso, std::ostream* saida) { *saida << caso.nome; }

class PeloSistema : public Pasta, public ::testing::WithParamInterface<CasoNome> {};

TEST_P(PeloSistema, SoUmNomeSemPastaNoCaminhoDoCarregador) {
    const CasoNome& caso = GetParam();
    const fs::path antes = fs::current_path();
    fs::current_path(pasta);
    void* biblioteca = lumiral::plataforma::carregar_biblioteca_do_sistema(caso.arquivo);
    fs::current_path(antes);
    EXPECT_EQ(biblioteca != nullptr, caso.carrega);
    if (caso.carrega) {
        EXPECT_TRUE(e_o_exemplo(biblioteca));
    }
    lumiral::plataforma::liberar_biblioteca(biblioteca);
}

INSTANTIATE_TEST_SUITE_P(
    Tabela, PeloSistema,
    ::testing::Values(CasoNome{"soname_no_caminho", LUMIRAL_SONAME_EXEMPLO, true},
                      CasoNome{"soname_ausente", "libnao-existe-lumiral.so.1", false},
                      // Na pasta de trabalho, mas só um nome com pasta chegaria a ela.
                      CasoNome{"relativo_com_pasta", "./copia.so", false},
                      CasoNome{"absoluto", LUMIRAL_BIBLIOTECA_EXEMPLO, false},
                      CasoNome{"vazio", "", false}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(Funcao, AusenteOuSemBibliotecaDaNulo) {
    void* biblioteca = lumiral::plataforma::carregar_biblioteca(LUMIRAL_BIBLIOTECA_EXEMPLO);
    ASSERT_NE(biblioteca, nullptr);
    EXPECT_EQ(lumiral::plataforma::obter_funcao(biblioteca, "nao_existe"), nullptr);
    EXPECT_EQ(lumiral::plataforma::obter_funcao(biblioteca, nullptr), nullptr);
    EXPECT_EQ(lumiral::plataforma::obter_funcao(nullptr, "lumiral_exemplo"), nullptr);
    lumiral::plataforma::liberar_biblioteca(biblioteca);
    lumiral::plataforma::liberar_biblioteca(nullptr);
}

}  // namespace
