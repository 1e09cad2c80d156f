// Se o cliente HTTP pode ser usado, e o que uma consulta faz quando não pode.
// As suítes ClienteHttpAusente, ClienteHttpFaltaAoIniciar e
// ClienteHttpQuebrado só rodam onde a libcurl está escondida ou quebrada (veja
// o CMakeLists.txt); a execução normal as deixa de fora.
#include <string>
#include <vector>

#include <curl/curl.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "lookup/biblioteca_curl_interna.h"
#include "lookup/cliente_http.h"
#include "lookup/consulta_interna.h"
#include "lookup/validar_ip.h"
#include "tests/textos_esperados.h"
#include "tests/lookup/desfecho.h"
#include "tests/servico_falso/servico_falso.h"

namespace {

using lumiral::teste::desfecho_de;
using lumiral::teste::erro_entrada;
using lumiral::teste::falha_consulta;

namespace esperado = lumiral::teste::esperado;

// No Windows a libcurl vem dentro do programa, e nenhum comando apt ajuda.
#ifdef _WIN32
const std::string COMO_INSTALAR = esperado::COMO_INSTALAR_WINDOWS;
#else
const std::string COMO_INSTALAR = esperado::COMO_INSTALAR_LINUX;
#endif
const std::string CLIENTE_AUSENTE = esperado::CLIENTE_HTTP_AUSENTE + " " + COMO_INSTALAR;

struct CasoAvaliacao {
    const char* nome;
    int codigo;
    std::vector<const char*> protocolos;  ///< sem o nullptr final; só {nullptr} quer dizer nenhuma lista
    bool disponivel;
};
void PrintTo(const CasoAvaliacao& caso, std::ostream* saida) { *saida << caso.nome; }

class AvaliarClienteHttp : public ::testing::TestWithParam<CasoAvaliacao> {};

TEST_P(AvaliarClienteHttp, DecideComInicializacaoEProtocolos) {
    std::vector<const char*> lista = GetParam().protocolos;
    const bool sem_lista = lista.size() == 1 && lista[0] == nullptr;
    lista.push_back(nullptr);
    EXPECT_EQ(lumiral::_avaliar_curl(GetParam().codigo, sem_lista ? nullptr : lista.data()),
              GetParam().disponivel);
}

INSTANTIATE_TEST_SUITE_P(
    Tabela, AvaliarClienteHttp,
    ::testing::Values(
        CasoAvaliacao{"completo", CURLE_OK, {"dict", "file", "ftp", "http", "https", "smtp"}, true},
        CasoAvaliacao{"so_http", CURLE_OK, {"http"}, true},
        CasoAvaliacao{"so_https", CURLE_OK, {"https", "ftps"}, false},
        CasoAvaliacao{"parecido_com_http", CURLE_OK, {"httpx", "ws"}, false},
        CasoAvaliacao{"lista_vazia", CURLE_OK, {}, false},
        CasoAvaliacao{"sem_lista", CURLE_OK, {nullptr}, false},
        CasoAvaliacao{"inicializacao_falhou", CURLE_FAILED_INIT, {"http", "https"}, false},
        CasoAvaliacao{"sem_memoria", CURLE_OUT_OF_MEMORY, {"http"}, false}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(ClienteHttp, DisponivelNestaInstalacao) {
    EXPECT_TRUE(lumiral::cliente_http_disponivel());
    EXPECT_NE(lumiral::curl_pronta(), nullptr);
    EXPECT_EQ(lumiral::mensagem_cliente_http_ausente(), CLIENTE_AUSENTE);
}

// O início abre a libcurl e começa a inicializá-la em segundo plano; uma
// consulta que chega com a inicialização em andamento espera por ela e segue
// como sempre. Num processo só dele, ela costuma estar em andamento quando a
// consulta começa.
TEST(ClienteHttp, ConsultaEsperaAInicializacaoEmSegundoPlano) {
    ASSERT_TRUE(lumiral::cliente_http_disponivel());
    lumiral::teste::ServicoFalso servico;
    EXPECT_EQ(desfecho_de([&] { return lumiral::_consultar_ip_em(servico.url_modelo(), "8.8.8.8"); }),
              lumiral::teste::sucesso());
    EXPECT_EQ(servico.quantos_pedidos(), 1u);
    EXPECT_NE(lumiral::curl_pronta(), nullptr);
    // Terminada: o fim não precisa sair às pressas.
    EXPECT_TRUE(lumiral::encerrar_cliente_http());
}

// ---------------------------------------------------------------------------
// Rodam com a libcurl escondida, ou com um substituto quebrado encontrado antes.

class ClienteHttpAusente : public ::testing::Test {
protected:
    // Todo teste para aqui a não ser que o cliente falte de verdade, e assim nada
    // abaixo consegue chegar a uma rede.
    void SetUp() override {
        ASSERT_FALSE(lumiral::cliente_http_disponivel() && lumiral::curl_pronta() != nullptr);
    }
};

// Nenhuma libcurl em lugar nenhum, ou uma à qual falta uma das funções que a
// consulta usa: sabido no início, e a janela avisa ao abrir.
TEST(ClienteHttpFaltaAoIniciar, InicioJaSabeQueFalta) {
    EXPECT_FALSE(lumiral::cliente_http_disponivel());
    EXPECT_EQ(lumiral::_abrir_biblioteca_curl(), nullptr);
}

// Uma libcurl que o carregador encontra mas que não consegue servir: o início
// vê uma biblioteca; a primeira consulta descobre, e todas depois concordam.
TEST(ClienteHttpQuebrado, InicioVeABibliotecaEAConsultaDescobre) {
    EXPECT_TRUE(lumiral::cliente_http_disponivel());
    EXPECT_EQ(lumiral::curl_pronta(), nullptr);
    EXPECT_EQ(lumiral::curl_pronta(), nullptr);
}

TEST_F(ClienteHttpAusente, ConsultaDeQualquerTextoFalhaAntesDeTudo) {
    lumiral::teste::ServicoFalso servico;
    for (const std::string digitado : {"", "   ", "não é um IP", "fe80::1%eth0", "8.8.8.8", " 2001:db8::1 "}) {
        EXPECT_EQ(desfecho_de([&] { return lumiral::_consultar_ip_em(servico.url_modelo(), digitado); }),
                  falha_consulta(CLIENTE_AUSENTE))
            << '"' << digitado << '"';
    }
    EXPECT_EQ(servico.quantos_pedidos(), 0u);
    // A entrada pública também, para textos que nunca chegariam à rede.
    for (const std::string digitado : {"", "não é um IP"}) {
        EXPECT_EQ(desfecho_de([&] { return lumiral::consultar_ip(digitado); }), falha_consulta(CLIENTE_AUSENTE))
            << '"' << digitado << '"';
    }
}

TEST_F(ClienteHttpAusente, MensagemDizOQueFaltaEDepoisComoInstalar) {
    const std::string mensagem = lumiral::mensagem_cliente_http_ausente();
    const std::string& falta = esperado::CLIENTE_HTTP_AUSENTE;
    EXPECT_EQ(mensagem.rfind(falta, 0), 0u) << mensagem;
    EXPECT_EQ(mensagem, falta + " " + COMO_INSTALAR);
    EXPECT_EQ(lumiral::texto_cliente_http_ausente(), falta);
    EXPECT_EQ(lumiral::texto_como_instalar_cliente_http(), COMO_INSTALAR);
}

TEST_F(ClienteHttpAusente, ValidacaoEResultadoSeguemFuncionando) {
    EXPECT_EQ(desfecho_de([] {
                  lumiral::validar_ip("  ");
                  return lumiral::ResultadoIP::de_api({});
              }),
              erro_entrada(esperado::IP_VAZIO));
    EXPECT_EQ(desfecho_de([] {
                  lumiral::validar_ip("1.2.3");
                  return lumiral::ResultadoIP::de_api({});
              }),
              erro_entrada(esperado::IP_INVALIDO));
    EXPECT_EQ(lumiral::validar_ip(" FE80::0A "), "fe80::a");
    EXPECT_EQ(lumiral::ResultadoIP::de_api(nlohmann::json::parse(lumiral::teste::corpo_sucesso())).campo("cidade"),
              "São Paulo");
}

}  // namespace
