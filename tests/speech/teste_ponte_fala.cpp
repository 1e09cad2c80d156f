// A busca pela biblioteca do leitor de telas, contra bibliotecas
// compartilhadas de verdade que a construção gera, arrumadas em pastas
// temporárias; e a conversão do texto falado para caracteres largos.
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <atomic>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "base/biblioteca_dinamica.h"
#include "base/texto_largo.h"
#include "speech/chamada_nvda.h"
#include "speech/driver_nvda_interno.h"
#include "tests/speech/registro_fala.h"

namespace fs = std::filesystem;
using lumiral::NVDA_DLL_NAMES;
using lumiral::teste::ler_cargas;
using lumiral::teste::ler_falas;

namespace {

const std::string NOME_64(NVDA_DLL_NAMES[0]);
const std::string NOME_32(NVDA_DLL_NAMES[1]);

/// O que um teste põe sob um dos nomes da biblioteca.
enum class Arquivo {
    GRAVADORA,  ///< o substituto gravador: carrega e fala
    SEM_FALA,   ///< uma biblioteca que carrega mas não tem nvdaController_speakText
    BITS_32,    ///< a função de falar compilada para a outra arquitetura
    TEXTO,      ///< um arquivo de texto
    VAZIO,      ///< um arquivo vazio
    PASTA,      ///< uma pasta
    FIFO,       ///< um pipe com nome, que bloqueia quem o abre até chegar quem escreva
};

// As bibliotecas carregadas ficam mapeadas até o fim do processo, e o
// carregador conhece um arquivo pelo inode, que o sucessor de um arquivo
// apagado pode reaproveitar: por isso toda pasta vive até o fim da execução.
class PastasDoTeste : public ::testing::Environment {
public:
    static fs::path nova() {
        std::string modelo = (fs::temp_directory_path() / "lumiral-fala-XXXXXX").string();
        if (!mkdtemp(modelo.data())) throw std::runtime_error("mkdtemp");
        _pastas.emplace_back(modelo);
        return modelo;
    }
    void TearDown() override {
        std::error_code erro;
        for (const auto& pasta : _pastas) fs::remove_all(pasta, erro);
    }

private:
    static inline std::vector<fs::path> _pastas;
};

const auto* const _ambiente = ::testing::AddGlobalTestEnvironment(new PastasDoTeste);

/// O arquivo do objeto carregado que contém esta função.
std::string arquivo_de(void* funcao) {
    Dl_info informacao{};
    if (!dladdr(funcao, &informacao) || !informacao.dli_fname) return {};
    return informacao.dli_fname;
}

class BuscaDaBiblioteca : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path pasta = PastasDoTeste::nova();
        registro_falas = (pasta / "falas.txt").string();
        registro_cargas = (pasta / "cargas.txt").string();
        setenv("LUMIRAL_TESTE_FALA_ARQUIVO", registro_falas.c_str(), 1);
        setenv("LUMIRAL_TESTE_CARGA_ARQUIVO", registro_cargas.c_str(), 1);
        programa = pasta / "programa";
        fs::create_directory(programa);
    }

    void colocar(const std::string& nome, Arquivo tipo) const {
        const fs::path destino = programa / nome;
        switch (tipo) {
            case Arquivo::GRAVADORA: fs::copy_file(LUMIRAL_BIBLIOTECA_GRAVADORA, destino); break;
            case Arquivo::SEM_FALA: fs::copy_file(LUMIRAL_BIBLIOTECA_SEM_FALA, destino); break;
            case Arquivo::BITS_32: fs::copy_file(LUMIRAL_BIBLIOTECA_32BITS, destino); break;
            case Arquivo::TEXTO: std::ofstream(destino) << "Isto não é uma biblioteca.\n"; break;
            case Arquivo::VAZIO: std::ofstream{destino}; break;
            case Arquivo::PASTA: fs::create_directory(destino); break;
            case Arquivo::FIFO: ASSERT_EQ(mkfifo(destino.c_str(), 0600), 0); break;
        }
    }

    fs::path programa;
    std::string registro_falas, registro_cargas;
};

struct CasoBusca {
    const char* nome;
    std::vector<std::pair<std::string, Arquivo>> arquivos;
    std::optional<std::string> ponte;  ///< o nome cujo arquivo vira a ponte
    std::vector<std::string> cargas;   ///< os nomes cujos arquivos foram carregados, em ordem
};
void PrintTo(const CasoBusca& caso, std::ostream* saida) { *saida << caso.nome; }

class Busca : public BuscaDaBiblioteca, public ::testing::WithParamInterface<CasoBusca> {};

TEST_P(Busca, CarregaOPrimeiroNomeUtilizavelENadaDepoisDele) {
    const CasoBusca& caso = GetParam();
    for (const auto& [nome, tipo] : caso.arquivos) {
        if (tipo == Arquivo::BITS_32 && std::string(LUMIRAL_BIBLIOTECA_32BITS).empty())
            GTEST_SKIP() << "o compilador não gera bibliotecas de 32 bits aqui";
        colocar(nome, tipo);
    }

    // Se a busca abrir um FIFO, quem escreve aqui a deixa seguir (o arquivo então
    // é lido como vazio) e avisa, em vez de deixar o teste preso.
    std::atomic<bool> busca_terminou{false}, fifo_aberta_pela_busca{false};
    std::vector<std::thread> escritores;
    for (const auto& [nome, tipo] : caso.arquivos) {
        if (tipo != Arquivo::FIFO) continue;
        escritores.emplace_back([&, caminho = programa / nome] {
            const int descritor = open(caminho.c_str(), O_WRONLY);  // espera por um leitor
            if (!busca_terminou) fifo_aberta_pela_busca = true;
            if (descritor >= 0) close(descritor);
        });
    }

    const lumiral::BibliotecaNvda ponte = lumiral::_carregar_nvda_de(programa.string());

    busca_terminou = true;
    for (std::size_t i = 0; i < caso.arquivos.size(); ++i) {
        if (caso.arquivos[i].second != Arquivo::FIFO) continue;
        const int leitor = open((programa / caso.arquivos[i].first).c_str(), O_RDONLY | O_NONBLOCK);
        for (auto& escritor : escritores) escritor.join();
        escritores.clear();
        if (leitor >= 0) close(leitor);
    }
    EXPECT_FALSE(fifo_aberta_pela_busca) << "a busca abriu um FIFO";

    std::vector<std::string> cargas_esperadas;
    for (const auto& nome : caso.cargas) cargas_esperadas.push_back((programa / nome).string());
    EXPECT_EQ(ler_cargas(registro_cargas), cargas_esperadas);
    if (!caso.ponte) {
        EXPECT_FALSE(ponte);
        EXPECT_EQ(ponte.biblioteca, nullptr);
        return;
    }
    ASSERT_TRUE(ponte);
    EXPECT_EQ(arquivo_de(ponte.falar_texto), (programa / *caso.ponte).string());
    lumiral::plataforma::chamar_falar_texto(ponte.falar_texto, L"Olá");
    EXPECT_EQ(ler_falas(registro_falas), std::vector<std::string>{"Olá"});
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Busca,
    ::testing::Values(
        CasoBusca{"os_dois_nomes", {{NOME_64, Arquivo::GRAVADORA}, {NOME_32, Arquivo::GRAVADORA}}, NOME_64, {NOME_64}},
        CasoBusca{"so_o_de_64_bits", {{NOME_64, Arquivo::GRAVADORA}}, NOME_64, {NOME_64}},
        CasoBusca{"so_o_de_32_bits", {{NOME_32, Arquivo::GRAVADORA}}, NOME_32, {NOME_32}},
        CasoBusca{"texto_com_o_nome_de_64", {{NOME_64, Arquivo::TEXTO}, {NOME_32, Arquivo::GRAVADORA}}, NOME_32, {NOME_32}},
        CasoBusca{"vazio_com_o_nome_de_64", {{NOME_64, Arquivo::VAZIO}, {NOME_32, Arquivo::GRAVADORA}}, NOME_32, {NOME_32}},
        CasoBusca{"pasta_com_o_nome_de_64", {{NOME_64, Arquivo::PASTA}, {NOME_32, Arquivo::GRAVADORA}}, NOME_32, {NOME_32}},
        CasoBusca{"fifo_com_o_nome_de_64", {{NOME_64, Arquivo::FIFO}, {NOME_32, Arquivo::GRAVADORA}}, NOME_32, {NOME_32}},
        CasoBusca{"sem_a_funcao_no_de_64",
                  {{NOME_64, Arquivo::SEM_FALA}, {NOME_32, Arquivo::GRAVADORA}}, NOME_32, {NOME_64, NOME_32}},
        CasoBusca{"32_bits_com_o_nome_de_64",
                  {{NOME_64, Arquivo::BITS_32}, {NOME_32, Arquivo::GRAVADORA}}, NOME_32, {NOME_32}},
        CasoBusca{"nenhum_utilizavel", {{NOME_64, Arquivo::TEXTO}, {NOME_32, Arquivo::SEM_FALA}}, std::nullopt, {NOME_32}},
        CasoBusca{"pasta_sem_os_arquivos", {}, std::nullopt, {}}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(BuscaDaBiblioteca, UmaPastaQueNaoExisteNaoDaPonte) {
    const lumiral::BibliotecaNvda ponte = lumiral::_carregar_nvda_de((programa / "nao-existe").string());
    EXPECT_FALSE(ponte);
    EXPECT_EQ(ponte.biblioteca, nullptr);
}

// Uma biblioteca que carregou mas não tinha a função de falar é liberada de
// novo: nada dela fica mapeado depois da busca.
TEST_F(BuscaDaBiblioteca, UmaBibliotecaSemAFuncaoELiberada) {
    colocar(NOME_64, Arquivo::SEM_FALA);
    colocar(NOME_32, Arquivo::SEM_FALA);
    const lumiral::BibliotecaNvda ponte = lumiral::_carregar_nvda_de(programa);
    EXPECT_FALSE(ponte);
    EXPECT_EQ(ler_cargas(registro_cargas).size(), 2u) << "as duas foram carregadas e examinadas";
    for (const std::string& nome : {NOME_64, NOME_32}) {
        void* ainda_carregada = dlopen((programa / nome).c_str(), RTLD_NOW | RTLD_NOLOAD);
        EXPECT_EQ(ainda_carregada, nullptr) << nome;
        if (ainda_carregada) dlclose(ainda_carregada);
    }
}

// Só um caminho absoluto é carregado: um nome solto ou um caminho relativo
// poria o carregador a procurar no seu próprio caminho ou na pasta de trabalho.
TEST_F(BuscaDaBiblioteca, SoUmCaminhoAbsolutoECarregado) {
    colocar(NOME_64, Arquivo::GRAVADORA);
    const fs::path relativo = fs::relative(programa / NOME_64);
    ASSERT_FALSE(relativo.is_absolute());
    // "libc.so.6" sempre é encontrada no caminho de busca do próprio carregador.
    for (const fs::path& caminho : {fs::path("libc.so.6"), fs::path(NOME_64), relativo}) {
        void* biblioteca = lumiral::plataforma::carregar_biblioteca(caminho);
        EXPECT_EQ(biblioteca, nullptr) << caminho;
        if (biblioteca) dlclose(biblioteca);
    }
    EXPECT_TRUE(ler_cargas(registro_cargas).empty());
    EXPECT_FALSE(lumiral::_carregar_nvda_de(fs::relative(programa)));
    EXPECT_TRUE(lumiral::_carregar_nvda_de(programa)) << "o mesmo arquivo pelo caminho absoluto carrega";
}

struct CasoConversao {
    const char* nome;
    std::string utf8;
    std::wstring largo;
};
void PrintTo(const CasoConversao& caso, std::ostream* saida) { *saida << caso.nome; }

class Conversao : public ::testing::TestWithParam<CasoConversao> {};

TEST_P(Conversao, Utf8ViraCaracteresLargos) {
    static_assert(sizeof(wchar_t) == 4, "these expectations are in UTF-32");
    EXPECT_EQ(lumiral::texto_largo(GetParam().utf8), GetParam().largo);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Conversao,
    ::testing::Values(CasoConversao{"vazio", "", L""},
                      CasoConversao{"ascii", "IP 8.8.8.8", L"IP 8.8.8.8"},
                      CasoConversao{"acentos", "Região, País, Organização, ação",
                                    L"Regi\u00E3o, Pa\u00EDs, Organiza\u00E7\u00E3o, a\u00E7\u00E3o"},
                      CasoConversao{"tres_bytes", "a\xE2\x80\x93z", L"a\u2013z"},
                      CasoConversao{"quatro_bytes", "\xF0\x9F\x98\x80 e \xF0\x9D\x84\x9E", L"\U0001F600 e \U0001D11E"},
                      CasoConversao{"byte_invalido", "a\xFF" "b", L"a\uFFFDb"},
                      CasoConversao{"continuacao_solta", "a\x80" "b", L"a\uFFFDb"},
                      CasoConversao{"cortado_no_fim", "fim \xC3", L"fim \uFFFD"},
                      CasoConversao{"cortado_antes_de_ascii", "\xE2\x82" "A", L"\uFFFDA"},
                      CasoConversao{"nul_no_meio", std::string("a\0b", 3), std::wstring(L"a\0b", 3)}),
    [](const auto& info) { return std::string(info.param.nome); });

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
