// Só no Windows: a busca pela biblioteca do leitor de telas a partir da
// pasta de um executável de verdade, com iscas na pasta de trabalho dele e no
// PATH. Entra no mesmo programa de teste que os casos dos dois sistemas
// (tests/speech/teste_ponte_fala.cpp), com a mesma bancada.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/biblioteca_dinamica.h"
#include "tests/speech/busca_da_biblioteca.h"
#include "tests/windows/textos_sonda.h"

namespace {

using namespace lumiral::teste;

struct CasoPrograma {
    const char* nome;
    std::vector<std::pair<std::string, Arquivo>> ao_lado;  ///< ao lado do programa
    std::vector<std::string> cargas;                       ///< os nomes ao lado dele que foram carregados
    bool fala;                                             ///< se os textos do programa chegam a uma biblioteca
};
void PrintTo(const CasoPrograma& caso, std::ostream* saida) { *saida << caso.nome; }

class Programa : public BuscaDaBiblioteca, public ::testing::WithParamInterface<CasoPrograma> {
protected:
    /// Roda a sonda a partir de `programa`, com a pasta isca como pasta de
    /// trabalho e primeira no PATH; devolve o código de saída dela.
    DWORD rodar_sonda(const fs::path& isca) {
        const fs::path sonda = programa / L"sonda_fala.exe";
        fs::copy_file(lumiral::plataforma::diretorio_do_executavel() / L"artefatos" / L"sonda_fala.exe", sonda);
        const wchar_t* path_antigo = _wgetenv(L"PATH");
        const std::wstring path_salvo = path_antigo ? path_antigo : L"";
        _wputenv_s(L"PATH", (isca.wstring() + L";" + path_salvo).c_str());
        std::wstring linha = L"\"" + sonda.wstring() + L"\"";
        STARTUPINFOW inicio{};
        inicio.cb = sizeof inicio;
        PROCESS_INFORMATION processo{};
        const BOOL criado = CreateProcessW(sonda.c_str(), linha.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                           isca.c_str(), &inicio, &processo);
        _wputenv_s(L"PATH", path_salvo.c_str());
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
    colocar(isca / NOME_64, Arquivo::GRAVADORA);
    colocar(isca / NOME_32, Arquivo::GRAVADORA);

    EXPECT_EQ(rodar_sonda(isca), 0u);

    EXPECT_EQ(nomes_carregados(programa), caso.cargas);
    std::vector<std::string> esperadas;
    if (caso.fala)
        for (const std::string_view texto : TEXTOS_DA_SONDA)
            if (!texto.empty()) esperadas.emplace_back(texto);
    EXPECT_EQ(ler_falas(registro_falas), esperadas);
}

const std::string NOME_PROPRIO = PROGRAMA_DE_64_BITS ? NOME_64 : NOME_32;
const std::string NOME_DA_OUTRA = PROGRAMA_DE_64_BITS ? NOME_32 : NOME_64;
constexpr Arquivo GRAVADORA_DA_OUTRA = PROGRAMA_DE_64_BITS ? Arquivo::GRAVADORA_32 : Arquivo::GRAVADORA_64;

INSTANTIATE_TEST_SUITE_P(
    Casos, Programa,
    ::testing::Values(CasoPrograma{"sem_biblioteca_ao_lado", {}, {}, false},
                      CasoPrograma{"com_a_biblioteca_ao_lado", {{NOME_PROPRIO, Arquivo::GRAVADORA}}, {NOME_PROPRIO}, true},
                      CasoPrograma{
                          "so_a_da_outra_arquitetura_ao_lado", {{NOME_DA_OUTRA, GRAVADORA_DA_OUTRA}}, {}, false}),
    [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
