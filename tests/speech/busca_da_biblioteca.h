// A bancada das buscas pela biblioteca do leitor de telas: uma pasta de
// programa temporária (com acentos e espaços no nome), os registros de fala e
// de carga dos substitutos, e os arquivos que um teste põe sob os nomes da
// biblioteca.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "speech/driver_nvda_interno.h"
#include "tests/speech/registro_fala.h"

namespace lumiral::teste {

namespace fs = std::filesystem;

inline const std::string NOME_64(NVDA_DLL_NAMES[0]);
inline const std::string NOME_32(NVDA_DLL_NAMES[1]);
inline constexpr bool PROGRAMA_DE_64_BITS = sizeof(void*) == 8;

/// O que um teste põe sob um dos nomes da biblioteca.
enum class Arquivo {
    GRAVADORA,     ///< o substituto gravador da arquitetura deste programa: carrega e fala
    GRAVADORA_64,  ///< o substituto para um programa de 64 bits
    GRAVADORA_32,  ///< o substituto para um programa de 32 bits
    SEM_FALA,      ///< uma biblioteca desta arquitetura que carrega mas não tem nvdaController_speakText
    TEXTO,         ///< um arquivo de texto
    VAZIO,         ///< um arquivo vazio
    PASTA,         ///< uma pasta
    FIFO,          ///< um pipe com nome, que bloqueia quem o abre até chegar quem escreva
};

// ---------------------------------------------------------------------------
// Uma implementação por sistema
// ---------------------------------------------------------------------------

/// De onde vem o arquivo de uma biblioteca deste tipo (GRAVADORA,
/// GRAVADORA_64, GRAVADORA_32, SEM_FALA); vazio quando esta construção não
/// conseguiu gerá-lo.
fs::path artefato(Arquivo tipo);

/// Se o sistema de arquivos daqui tem pipes com nome: onde não tem, os casos
/// com um FIFO não existem.
extern const bool TEM_FIFO;

/// Cria um FIFO em `caminho` e o vigia: se alguém o abrir para ler, quem
/// escreve do outro lado o deixa seguir (o arquivo então é lido como vazio).
/// A função devolvida encerra a vigia e diz se o FIFO foi aberto antes dela.
std::function<bool()> vigiar_fifo(const fs::path& caminho);

fs::path nova_pasta_temporaria();

void definir_ambiente(const char* nome, const fs::path& valor);

/// O arquivo do módulo carregado que contém este endereço, em UTF-8, como os
/// substitutos o gravam no registro de cargas; vazio quando não há nenhum.
std::string arquivo_de(void* endereco);

/// Se o caminho `carregado`, dito pelo carregador (arquivo_de, o registro de
/// cargas), é o arquivo `esperado`.
bool mesmo_arquivo(const std::string& carregado, const fs::path& esperado);

/// Se a biblioteca deste caminho ainda está carregada neste processo (sem
/// carregá-la).
bool ainda_carregada(const fs::path& caminho);

/// Uma biblioteca do sistema que o carregador sempre acharia pelo nome.
extern const char* const BIBLIOTECA_DO_SISTEMA;

/// Outras formas relativas, próprias deste sistema, de chegar a `arquivo`
/// com a pasta dele como pasta de trabalho (no Windows: relativo à unidade,
/// relativo à raiz da unidade atual).
std::vector<fs::path> outras_formas_relativas(const fs::path& arquivo);

// ---------------------------------------------------------------------------
// Comum aos dois sistemas
// ---------------------------------------------------------------------------

// As bibliotecas carregadas ficam mapeadas até o fim do processo (o Windows
// nem apaga um arquivo carregado), e o carregador do Linux conhece um arquivo
// pelo inode, que o sucessor de um arquivo apagado pode reaproveitar: por
// isso toda pasta vive até o fim da execução e só então sai, até onde der.
class PastasDoTeste : public ::testing::Environment {
public:
    static fs::path nova() {
        const fs::path pasta = nova_pasta_temporaria();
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

class BuscaDaBiblioteca : public ::testing::Test {
protected:
    void SetUp() override {
        base = PastasDoTeste::nova();
        registro_falas = (base / "falas.txt").u8string();
        registro_cargas = (base / "cargas.txt").u8string();
        definir_ambiente("LUMIRAL_TESTE_FALA_ARQUIVO", base / "falas.txt");
        definir_ambiente("LUMIRAL_TESTE_CARGA_ARQUIVO", base / "cargas.txt");
        programa = base / fs::u8path("Programa de acessibilidade ação");
        fs::create_directory(programa);
    }

    /// Se a construção gerou o arquivo deste tipo; os outros tipos sempre existem.
    static bool disponivel(Arquivo tipo) {
        switch (tipo) {
            case Arquivo::GRAVADORA:
            case Arquivo::GRAVADORA_64:
            case Arquivo::GRAVADORA_32:
            case Arquivo::SEM_FALA: return !artefato(tipo).empty();
            default: return true;
        }
    }

    void colocar(const fs::path& destino, Arquivo tipo) {
        switch (tipo) {
            case Arquivo::GRAVADORA:
            case Arquivo::GRAVADORA_64:
            case Arquivo::GRAVADORA_32:
            case Arquivo::SEM_FALA: fs::copy_file(artefato(tipo), destino); break;
            case Arquivo::TEXTO: std::ofstream(destino) << "Isto não é uma biblioteca.\n"; break;
            case Arquivo::VAZIO: std::ofstream{destino}; break;
            case Arquivo::PASTA: fs::create_directory(destino); break;
            case Arquivo::FIFO: vigias.push_back(vigiar_fifo(destino)); break;
        }
    }

    /// Os caminhos de carga gravados, cada um trocado pelo nome de arquivo
    /// esperado em `pasta` que ele é: um caminho que não é nenhum deles
    /// aparece como é.
    std::vector<std::string> nomes_carregados(const fs::path& pasta) const {
        std::vector<std::string> saida;
        for (const std::string& carga : ler_cargas(registro_cargas)) {
            std::string nome = carga;
            for (const std::string& candidato : {NOME_64, NOME_32})
                if (mesmo_arquivo(carga, pasta / candidato)) nome = candidato;
            saida.push_back(nome);
        }
        return saida;
    }

    fs::path base, programa;
    std::string registro_falas, registro_cargas;
    std::vector<std::function<bool()>> vigias;  ///< um por FIFO posto
};

}  // namespace lumiral::teste
