// Whether the HTTP client is usable, and what a lookup does when it is not.
// The suites ClienteHttpAusente, ClienteHttpEscondido and ClienteHttpQuebrado
// run only where libcurl is hidden or broken (see CMakeLists.txt); the
// normal run leaves them out.
#include <chrono>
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

// On Windows libcurl is built into the program, and no apt command can help.
#ifdef _WIN32
const std::string COMO_INSTALAR = esperado::COMO_INSTALAR_WINDOWS;
#else
const std::string COMO_INSTALAR = esperado::COMO_INSTALAR_LINUX;
#endif
const std::string CLIENTE_AUSENTE = esperado::CLIENTE_HTTP_AUSENTE + " " + COMO_INSTALAR;

struct CasoAvaliacao {
    const char* nome;
    int codigo;
    std::vector<const char*> protocolos;  ///< without the final nullptr; {nullptr} alone stands for no list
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

// The window starts the load once it is drawn; a lookup that comes while it
// is under way waits for it and goes on as usual. In a process of its own,
// the load is still under way when the lookup starts.
TEST(ClienteHttp, ConsultaEsperaACargaEmSegundoPlano) {
    ASSERT_TRUE(lumiral::cliente_http_disponivel());
    lumiral::teste::ServicoFalso servico;
    lumiral::carregar_cliente_http();
    EXPECT_EQ(desfecho_de([&] { return lumiral::_consultar_ip_em(servico.url_modelo(), "8.8.8.8"); }),
              lumiral::teste::sucesso());
    EXPECT_EQ(servico.quantos_pedidos(), 1u);
    EXPECT_NE(lumiral::curl_pronta(), nullptr);
    // Over: the end need not wait.
    EXPECT_TRUE(lumiral::encerrar_cliente_http(std::chrono::milliseconds(0)));
}

// ---------------------------------------------------------------------------
// Run with libcurl hidden, or with a broken stand-in found first.

class ClienteHttpAusente : public ::testing::Test {
protected:
    // Every test stops here unless the client really is missing, so nothing
    // below can reach a network.
    void SetUp() override {
        ASSERT_FALSE(lumiral::cliente_http_disponivel() && lumiral::curl_pronta() != nullptr);
    }
};

// No libcurl anywhere: known at start, without loading anything.
TEST(ClienteHttpEscondido, InicioJaSabeQueFalta) {
    EXPECT_FALSE(lumiral::cliente_http_disponivel());
    EXPECT_EQ(lumiral::_abrir_biblioteca_curl(), nullptr);
}

// A libcurl that the loader finds but that can't serve: the start sees a
// library; the first lookup finds out, and every one after it agrees.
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
    // The public entry too, for texts that could never reach the network.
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
