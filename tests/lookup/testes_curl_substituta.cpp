// A consulta com uma libcurl.so.4 dos próprios testes encontrada antes pelo
// carregador (veja o CMakeLists.txt): uma cuja inicialização nunca retorna, e
// uma que recusa uma opção escolhida. Cada suíte só roda ao lado da sua biblioteca.
#include <chrono>
#include <cstdlib>
#include <string>

#include <curl/curl.h>
#include <gtest/gtest.h>

#include "lookup/biblioteca_curl.h"
#include "lookup/cliente_http.h"
#include "lookup/consulta_interna.h"
#include "tests/textos_esperados.h"
#include "tests/lookup/desfecho.h"
#include "tests/servico_falso/servico_falso.h"

namespace {

using namespace std::chrono_literals;
using namespace lumiral::teste::esperado;
using lumiral::teste::desfecho_de;
using lumiral::teste::falha_consulta;
using lumiral::teste::ServicoFalso;
using lumiral::teste::sucesso;

// ---------------------------------------------------------------------------
// A inicialização da libcurl nunca retorna (LD_LIBRARY_PATH no substituto que
// bloqueia). O início vê uma libcurl instalada e volta na hora; cada consulta
// termina no seu limite de tempo com a mensagem de tempo esgotado, sem enviar
// nada; o fim do programa sabe, sem esperar, que ela ainda está em andamento.
// Um teste só, nesta ordem: o fim proíbe qualquer inicialização posterior.

TEST(CargaQueNaoTermina, ConsultasTerminamNoLimiteEOFimNaoEspera) {
    ASSERT_TRUE(lumiral::cliente_http_disponivel());
    ServicoFalso servico;
    for (int vez = 0; vez < 2; ++vez) {
        EXPECT_EQ(desfecho_de([&] { return lumiral::_consultar_ip_em(servico.url_modelo(), "8.8.8.8", 300ms); }),
                  falha_consulta(TEMPO_ESGOTADO))
            << "consulta " << vez + 1;
    }
    const auto agora = std::chrono::steady_clock::now();
    EXPECT_FALSE(lumiral::esperar_curl(agora).decidida);
    EXPECT_EQ(servico.quantos_pedidos(), 0u);
    EXPECT_FALSE(lumiral::encerrar_cliente_http());
}

// ---------------------------------------------------------------------------
// A libcurl recusa uma opção (LD_LIBRARY_PATH no substituto que recusa,
// LUMIRAL_TESTE_OPCAO_RECUSADA com o número da opção): a consulta falha com a
// mensagem geral e não envia pedido nenhum, para cada opção que ela define;
// sem nenhuma recusada, a mesma biblioteca atende a consulta.

struct CasoOpcao {
    const char* nome;
    long opcao;  ///< 0: nenhuma recusada
};
void PrintTo(const CasoOpcao& caso, std::ostream* saida) { *saida << caso.nome; }

class OpcaoRecusada : public ::testing::TestWithParam<CasoOpcao> {
protected:
    void TearDown() override { unsetenv("LUMIRAL_TESTE_OPCAO_RECUSADA"); }
};

TEST_P(OpcaoRecusada, ConsultaFalhaSemEnviarOutroPedido) {
    ASSERT_TRUE(lumiral::cliente_http_disponivel());
    ASSERT_NE(lumiral::curl_pronta(), nullptr);
    ServicoFalso servico;
    setenv("LUMIRAL_TESTE_OPCAO_RECUSADA", std::to_string(GetParam().opcao).c_str(), 1);
    const auto desfecho = desfecho_de([&] { return lumiral::_consultar_ip_em(servico.url_modelo(), "8.8.8.8"); });
    if (GetParam().opcao == 0) {
        EXPECT_EQ(desfecho, sucesso());
        EXPECT_EQ(servico.quantos_pedidos(), 1u);
    } else {
        EXPECT_EQ(desfecho, falha_consulta(ERRO_SERVICO));
        EXPECT_EQ(servico.quantos_pedidos(), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tabela, OpcaoRecusada,
    ::testing::Values(CasoOpcao{"nenhuma", 0}, CasoOpcao{"url", CURLOPT_URL}, CasoOpcao{"httpget", CURLOPT_HTTPGET},
                      CasoOpcao{"protocols_str", CURLOPT_PROTOCOLS_STR},
                      CasoOpcao{"followlocation", CURLOPT_FOLLOWLOCATION}, CasoOpcao{"nosignal", CURLOPT_NOSIGNAL},
                      CasoOpcao{"timeout_ms", CURLOPT_TIMEOUT_MS},
                      CasoOpcao{"maxfilesize_large", CURLOPT_MAXFILESIZE_LARGE}, CasoOpcao{"proxy", CURLOPT_PROXY},
                      CasoOpcao{"useragent", CURLOPT_USERAGENT},
                      CasoOpcao{"writefunction", CURLOPT_WRITEFUNCTION},
                      CasoOpcao{"writedata", CURLOPT_WRITEDATA}),
    [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
