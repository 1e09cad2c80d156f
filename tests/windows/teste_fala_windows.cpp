// A busca pela biblioteca do leitor de telas no Windows, contra DLLs de
// verdade que a construção gera (da arquitetura deste programa e da outra),
// arrumadas em pastas temporárias cujos nomes têm acentos e espaços; a busca a
// partir da pasta de um executável de verdade, com iscas na pasta de trabalho
// dele e no PATH; e a conversão do texto falado para UTF-16.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/biblioteca_dinamica.h"
#include "base/texto_largo.h"
#include "speech/chamada_nvda.h"
#include "speech/driver_nvda_interno.h"
#include "tests/speech/registro_fala.h"
#include "tests/windows/textos_sonda.h"

namespace fs = std::filesystem;
using lumiral::NVDA_DLL_NAMES;
using lumiral::teste::ler_cargas;
using lumiral::teste::ler_falas;

namespace {

const std::string NOME_64(NVDA_DLL_NAMES[0]);
const std::string NOME_32(NVDA_DLL_NAMES[1]);
constexpr bool PROGRAMA_DE_64_BITS = sizeof(void*) == 8;

/// A construção põe os substitutos e a sonda em "artefatos", ao lado deste programa.
fs::path artefato(const wchar_t* nome) {
    std::wstring caminho(32768, L'\0');
    caminho.resize(GetModuleFileNameW(nullptr, caminho.data(), static_cast<DWORD>(caminho.size())));
    return fs::path(caminho).parent_path() / L"artefatos" / nome;
}

/// O que um teste põe sob um dos nomes da biblioteca.
enum class Arquivo {
    GRAVADORA_64,  ///< o substituto gravador compilado para o Windows de 64 bits
    GRAVADORA_32,  ///< o mesmo, compilado para o Windows de 32 bits (exportação stdcall sem decoração)
    SEM_FALA,      ///< uma DLL da arquitetura deste programa sem nvdaController_speakText
    TEXTO,         ///< um arquivo de texto
    VAZIO,         ///< um arquivo vazio
    PASTA,         ///< uma pasta
};

/// O substituto gravador da própria arquitetura deste programa.
constexpr Arquivo GRAVADORA = PROGRAMA_DE_64_BITS ? Arquivo::GRAVADORA_64 : Arquivo::GRAVADORA_32;

void colocar(const fs::path& destino, Arquivo tipo) {
    switch (tipo) {
        case Arquivo::GRAVADORA_64:
            fs::copy_file(artefato(L"gravadora_64.dll"), destino);
            break;
        case Arquivo::GRAVADORA_32:
            fs::copy_file(artefato(L"gravadora_32.dll"), destino);
            break;
        case Arquivo::SEM_FALA:
            fs::copy_file(artefato(L"sem_fala.dll"), destino);
            break;
        case Arquivo::TEXTO:
            std::ofstream(destino) << "Isto não é uma biblioteca.\r\n";
            break;
        case Arquivo::VAZIO:
            std::ofstream{destino};
            break;
        case Arquivo::PASTA:
            fs::create_directory(destino);
            break;
    }
}

void definir_ambiente(const wchar_t* nome, const std::wstring& valor) { _wputenv_s(nome, valor.c_str()); }

// As bibliotecas carregadas por uma busca ficam carregadas até o fim do
// processo, e o Windows não apaga um arquivo carregado: as pastas saem quando
// a execução termina, até onde der.
class PastasDoTeste : public ::testing::Environment {
public:
    static fs::path nova() {
        static int contador = 0;
        const fs::path pasta =
            fs::temp_directory_path() /
            ("lumiral-fala-windows-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++contador));
        fs::remove_all(pasta);
        fs::create_directories(pasta);
        _pastas.push_back(pasta);
        return pasta;
    }
    void TearDown() override {
        std::error_code erro;
        for (const auto& pasta : _pastas) fs::remove_all(pasta, erro);
    }

private:
    static inline std::vector<fs::path> _pastas;
};

const auto* const _ambiente = ::testing::AddGlobalTestEnvironment(new PastasDoTeste);

/// O arquivo do módulo carregado que contém este endereço.
fs::path arquivo_de(void* endereco) {
    HMODULE modulo = nullptr;
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            static_cast<LPCWSTR>(endereco), &modulo))
        return {};
    std::wstring caminho(32768, L'\0');
    caminho.resize(GetModuleFileNameW(modulo, caminho.data(), static_cast<DWORD>(caminho.size())));
    return caminho;
}

bool mesmo_arquivo(const fs::path& a, const fs::path& b) {
    std::error_code erro;
    return fs::equivalent(a, b, erro);
}

/// Os caminhos de carga gravados, cada um comparado com os nomes de arquivo
/// esperados em `pasta`: um caminho que não é nenhum deles aparece como é.
std::vector<std::string> nomes_carregados(const std::string& registro, const fs::path& pasta,
                                          const std::vector<std::string>& nomes) {
    std::vector<std::string> saida;
    for (const std::string& carga : ler_cargas(registro)) {
        std::string nome = carga;
        for (const std::string& candidato : nomes)
            if (mesmo_arquivo(fs::u8path(carga), pasta / candidato)) nome = candidato;
        saida.push_back(nome);
    }
    return saida;
}

class ComRegistros : public ::testing::Test {
protected:
    void SetUp() override {
        base = PastasDoTeste::nova();
        registro_falas = (base / "falas.txt").u8string();
        registro_cargas = (base / "cargas.txt").u8string();
        definir_ambiente(L"LUMIRAL_TESTE_FALA_ARQUIVO", (base / "falas.txt").wstring());
        definir_ambiente(L"LUMIRAL_TESTE_CARGA_ARQUIVO", (base / "cargas.txt").wstring());
        programa = base / L"Programa de acessibilidade ação";
        fs::create_directory(programa);
    }

    fs::path base, programa;
    std::string registro_falas, registro_cargas;
};

// ---------------------------------------------------------------------------
// A busca numa pasta, neste processo
// ---------------------------------------------------------------------------

struct Esperado {
    std::optional<std::string> ponte;  ///< o nome cujo arquivo vira a ponte
    std::vector<std::string> cargas;   ///< os nomes cujos arquivos foram carregados, em ordem
};

struct CasoBusca {
    const char* nome;
    std::vector<std::pair<std::string, Arquivo>> arquivos;
    Esperado em_64_bits, em_32_bits;
};
void PrintTo(const CasoBusca& caso, std::ostream* saida) { *saida << caso.nome; }

class Busca : public ComRegistros, public ::testing::WithParamInterface<CasoBusca> {};

TEST_P(Busca, CarregaOPrimeiroNomeUtilizavelENadaDepoisDele) {
    const CasoBusca& caso = GetParam();
    const Esperado& esperado = PROGRAMA_DE_64_BITS ? caso.em_64_bits : caso.em_32_bits;
    for (const auto& [nome, tipo] : caso.arquivos) colocar(programa / nome, tipo);

    const lumiral::BibliotecaNvda ponte = lumiral::_carregar_nvda_de(programa);

    EXPECT_EQ(nomes_carregados(registro_cargas, programa, {NOME_64, NOME_32}), esperado.cargas);
    if (!esperado.ponte) {
        EXPECT_FALSE(ponte);
        EXPECT_EQ(ponte.biblioteca, nullptr);
        return;
    }
    ASSERT_TRUE(ponte);
    EXPECT_TRUE(mesmo_arquivo(arquivo_de(ponte.falar_texto), programa / *esperado.ponte))
        << arquivo_de(ponte.falar_texto).u8string();
    lumiral::plataforma::chamar_falar_texto(ponte.falar_texto, L"Ol\u00E1, a\u00E7\u00E3o \U0001F600");
    EXPECT_EQ(ler_falas(registro_falas), std::vector<std::string>{"Olá, ação \xF0\x9F\x98\x80"});
}

const Esperado PONTE_64{NOME_64, {NOME_64}};
const Esperado PONTE_32{NOME_32, {NOME_32}};
const Esperado SEM_PONTE{std::nullopt, {}};

INSTANTIATE_TEST_SUITE_P(
    Casos, Busca,
    ::testing::Values(
        // Os dois arquivos de verdade: cada arquitetura pega o seu, o outro nunca é carregado.
        CasoBusca{
            "os_dois_nomes", {{NOME_64, Arquivo::GRAVADORA_64}, {NOME_32, Arquivo::GRAVADORA_32}}, PONTE_64, PONTE_32},
        // Arquitetura errada: o arquivo é deixado de lado, e nada carrega.
        CasoBusca{"so_o_de_32_bits", {{NOME_32, Arquivo::GRAVADORA_32}}, SEM_PONTE, PONTE_32},
        CasoBusca{"so_o_de_64_bits", {{NOME_64, Arquivo::GRAVADORA_64}}, PONTE_64, SEM_PONTE},
        CasoBusca{"texto_com_o_nome_de_64", {{NOME_64, Arquivo::TEXTO}, {NOME_32, GRAVADORA}}, PONTE_32, PONTE_32},
        CasoBusca{"vazio_com_o_nome_de_64", {{NOME_64, Arquivo::VAZIO}, {NOME_32, GRAVADORA}}, PONTE_32, PONTE_32},
        CasoBusca{"pasta_com_o_nome_de_64", {{NOME_64, Arquivo::PASTA}, {NOME_32, GRAVADORA}}, PONTE_32, PONTE_32},
        CasoBusca{"sem_a_funcao_no_de_64",
                  {{NOME_64, Arquivo::SEM_FALA}, {NOME_32, GRAVADORA}},
                  {NOME_32, {NOME_64, NOME_32}},
                  {NOME_32, {NOME_64, NOME_32}}},
        CasoBusca{"nenhum_utilizavel",
                  {{NOME_64, Arquivo::TEXTO}, {NOME_32, Arquivo::SEM_FALA}},
                  {std::nullopt, {NOME_32}},
                  {std::nullopt, {NOME_32}}},
        CasoBusca{"pasta_sem_os_arquivos", {}, SEM_PONTE, SEM_PONTE}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(ComRegistros, UmCaminhoRelativoNuncaECarregado) {
    // Um nome relativo seria procurado na pasta de trabalho e no PATH; a pasta de
    // trabalho aqui tem a biblioteca.
    colocar(programa / NOME_64, GRAVADORA);
    const fs::path antes = fs::current_path();
    fs::current_path(programa);
    const lumiral::BibliotecaNvda ponte = lumiral::_carregar_nvda_de(".");
    void* biblioteca = lumiral::plataforma::carregar_biblioteca(NOME_64);
    fs::current_path(antes);
    EXPECT_FALSE(ponte);
    EXPECT_EQ(biblioteca, nullptr);
    EXPECT_TRUE(ler_cargas(registro_cargas).empty());
}

// ---------------------------------------------------------------------------
// A busca a partir da pasta de um programa de verdade
// ---------------------------------------------------------------------------

struct CasoPrograma {
    const char* nome;
    std::vector<std::pair<std::string, Arquivo>> ao_lado;  ///< ao lado do programa
    std::vector<std::string> cargas;                       ///< os nomes ao lado dele que foram carregados
    bool fala;                                             ///< se os textos do programa chegam a uma biblioteca
};
void PrintTo(const CasoPrograma& caso, std::ostream* saida) { *saida << caso.nome; }

class Programa : public ComRegistros, public ::testing::WithParamInterface<CasoPrograma> {
protected:
    /// Roda a sonda a partir de `programa`, com a pasta isca como pasta de
    /// trabalho e primeira no PATH; devolve o código de saída dela.
    DWORD rodar_sonda(const fs::path& isca) {
        const fs::path sonda = programa / L"sonda_fala.exe";
        fs::copy_file(artefato(L"sonda_fala.exe"), sonda);
        const wchar_t* path_antigo = _wgetenv(L"PATH");
        const std::wstring path_salvo = path_antigo ? path_antigo : L"";
        definir_ambiente(L"PATH", isca.wstring() + L";" + path_salvo);
        std::wstring linha = L"\"" + sonda.wstring() + L"\"";
        STARTUPINFOW inicio{};
        inicio.cb = sizeof inicio;
        PROCESS_INFORMATION processo{};
        const BOOL criado = CreateProcessW(sonda.c_str(), linha.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                           isca.c_str(), &inicio, &processo);
        definir_ambiente(L"PATH", path_salvo);
        if (!criado) {
            ADD_FAILURE() << "CreateProcessW: " << GetLastError();
            return 1000;
        }
        DWORD codigo = 1001;
        if (WaitForSingleObject(processo.hProcess, 60000) == WAIT_OBJECT_0)
            GetExitCodeProcess(processo.hProcess, &codigo);
        else
            ADD_FAILURE() << "a sonda não terminou";
        CloseHandle(processo.hThread);
        CloseHandle(processo.hProcess);
        return codigo;
    }
};

TEST_P(Programa, SoAPastaDoExecutavelEProcurada) {
    const CasoPrograma& caso = GetParam();
    for (const auto& [nome, tipo] : caso.ao_lado) colocar(programa / nome, tipo);
    // A isca: o substituto gravador com os dois nomes, onde uma busca na pasta de
    // trabalho ou no PATH o encontraria.
    const fs::path isca = base / L"isca";
    fs::create_directory(isca);
    colocar(isca / NOME_64, GRAVADORA);
    colocar(isca / NOME_32, GRAVADORA);

    EXPECT_EQ(rodar_sonda(isca), 0u);

    EXPECT_EQ(nomes_carregados(registro_cargas, programa, {NOME_64, NOME_32}), caso.cargas);
    std::vector<std::string> esperadas;
    if (caso.fala)
        for (const std::string_view texto : lumiral::teste::TEXTOS_DA_SONDA)
            if (!texto.empty()) esperadas.emplace_back(texto);
    EXPECT_EQ(ler_falas(registro_falas), esperadas);
}

const std::string NOME_PROPRIO = PROGRAMA_DE_64_BITS ? NOME_64 : NOME_32;
const std::string NOME_DA_OUTRA = PROGRAMA_DE_64_BITS ? NOME_32 : NOME_64;
constexpr Arquivo GRAVADORA_DA_OUTRA = PROGRAMA_DE_64_BITS ? Arquivo::GRAVADORA_32 : Arquivo::GRAVADORA_64;

INSTANTIATE_TEST_SUITE_P(
    Casos, Programa,
    ::testing::Values(CasoPrograma{"sem_biblioteca_ao_lado", {}, {}, false},
                      CasoPrograma{"com_a_biblioteca_ao_lado", {{NOME_PROPRIO, GRAVADORA}}, {NOME_PROPRIO}, true},
                      CasoPrograma{
                          "so_a_da_outra_arquitetura_ao_lado", {{NOME_DA_OUTRA, GRAVADORA_DA_OUTRA}}, {}, false}),
    [](const auto& info) { return std::string(info.param.nome); });

// ---------------------------------------------------------------------------
// Texto largo: aqui, UTF-16
// ---------------------------------------------------------------------------

struct CasoConversao {
    const char* nome;
    std::string utf8;
    std::wstring utf16;
};
void PrintTo(const CasoConversao& caso, std::ostream* saida) { *saida << caso.nome; }

class Conversao : public ::testing::TestWithParam<CasoConversao> {};

TEST_P(Conversao, Utf8ViraUtf16) {
    static_assert(sizeof(wchar_t) == 2, "Windows' wide characters are UTF-16 code units");
    EXPECT_EQ(lumiral::texto_largo(GetParam().utf8), GetParam().utf16);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Conversao,
    ::testing::Values(CasoConversao{"vazio", "", L""},
                      CasoConversao{"acentos", "Região, País, Organização",
                                    L"Regi\u00E3o, Pa\u00EDs, Organiza\u00E7\u00E3o"},
                      CasoConversao{"fora_do_plano_basico", "\xF0\x9F\x98\x80!", std::wstring{0xD83D, 0xDE00, L'!'}},
                      CasoConversao{"ultimo_codigo", "\xF4\x8F\xBF\xBF", std::wstring{0xDBFF, 0xDFFF}},
                      CasoConversao{"byte_invalido",
                                    "a\xFF"
                                    "b",
                                    L"a\uFFFDb"},
                      CasoConversao{"metade_de_par_codificada", "\xED\xA0\xBD", L"\uFFFD"}),
    [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
