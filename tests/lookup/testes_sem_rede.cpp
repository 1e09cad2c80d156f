// Uma máquina sem rede nenhuma: roda dentro de um namespace de rede próprio
// (veja o CMakeLists.txt), onde nenhum nome resolve e nada sai.
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lookup/consulta_interna.h"
#include "tests/textos_esperados.h"
#include "tests/lookup/desfecho.h"

namespace {

using lumiral::teste::desfecho_de;
using lumiral::teste::falha_consulta;
using namespace lumiral::teste::esperado;


// As interfaces do namespace de rede deste processo.
std::vector<std::string> interfaces() {
    std::ifstream dev("/proc/self/net/dev");
    std::vector<std::string> nomes;
    std::string linha;
    while (std::getline(dev, linha)) {
        const auto dois_pontos = linha.find(':');
        if (dois_pontos == std::string::npos) continue;
        const auto inicio = linha.find_first_not_of(' ');
        nomes.push_back(linha.substr(inicio, dois_pontos - inicio));
    }
    return nomes;
}

class SemRede : public ::testing::Test {
protected:
    // Em qualquer lugar que não um namespace vazio, estes testes perguntariam a hosts de verdade.
    void SetUp() override { ASSERT_EQ(interfaces(), std::vector<std::string>{"lo"}); }
};

TEST_F(SemRede, NomeDoServicoNaoResolveDaAMensagemDeConexao) {
    EXPECT_EQ(desfecho_de([] { return lumiral::consultar_ip("8.8.8.8"); }), falha_consulta(SEM_CONEXAO));
}

TEST_F(SemRede, NomeInexistenteDaAMensagemDeConexao) {
    EXPECT_EQ(desfecho_de([] { return lumiral::_consultar_ip_em("http://nao-existe.invalid:1/json/{ip}", "8.8.8.8"); }),
              falha_consulta(SEM_CONEXAO));
}

}  // namespace
