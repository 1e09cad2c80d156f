// consultar_ip com a libcurl de verdade contra o serviço falso no loopback: o
// pedido que ela envia e em que termina cada tipo de resposta ou de falha.
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "lookup/campos.h"
#include "lookup/cliente_http.h"
#include "lookup/consulta_interna.h"
#include "tests/textos_esperados.h"
#include "tests/lookup/desfecho.h"
#include "tests/lookup/nome_de_caso.h"
#include "tests/servico_falso/servico_falso.h"

namespace {

using namespace std::chrono_literals;
using namespace lumiral::teste::esperado;
using lumiral::ResultadoIP;
using lumiral::teste::corpo_sucesso;
using lumiral::teste::Desfecho;
using lumiral::teste::erro_entrada;
using lumiral::teste::falha_consulta;
using lumiral::teste::RespostaFalsa;
using lumiral::teste::ServicoFalso;
using lumiral::teste::sucesso;
using Relogio = std::chrono::steady_clock;


// Feita da tabela de campos, conferida aqui com a própria lista do serviço.
static_assert(lumiral::API_FIELDS == "status,message,query,country,regionName,city,zip,lat,lon,timezone,isp,org");

// Largest response body the client accepts, 1,048,576 bytes. The tables below test both sides of
// it: a body of exactly this size succeeds, and one byte more ends in ERRO_SERVICO.
constexpr std::size_t UM_MIB = 1024 * 1024;
const std::string CONSULTA_8888 =
    "/json/8.8.8.8?fields=status%2Cmessage%2Cquery%2Ccountry%2CregionName%2Ccity%2Czip%2Clat%2Clon%2Ctimezone"
    "%2Cisp%2Corg&lang=pt-BR";

using Campos = std::array<std::string, 10>;  // na ordem de RESULTADO_CAMPOS

// Flattens a result into a plain array, so a table row can compare all ten values at once. The
// loop runs over RESULTADO_CAMPOS while Campos has a fixed size of ten, so a field added there
// needs a larger array here and one more value in each expected list below.
Campos campos_de(const ResultadoIP& r) {
    Campos campos;
    for (std::size_t i = 0; i < lumiral::RESULTADO_CAMPOS.size(); ++i) campos[i] = r.campo(lumiral::RESULTADO_CAMPOS[i].nome);
    return campos;
}

// Base of the test groups here. GoogleTest builds a new fixture for each test, so each one starts
// with its own fake service and a request count of zero, and no reply set by one test reaches
// another.
class ComServicoFalso : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so without a usable libcurl
    // each test reports this one cause instead of a misleading mismatch of messages.
    void SetUp() override { ASSERT_TRUE(lumiral::cliente_http_disponivel()); }

    // Sends the query to this fixture's own service. Pass `campos` only when the values matter; it
    // is filled on success alone.
    Desfecho consultar(const std::string& digitado, Campos* campos = nullptr) {
        return consultar_em(servico.url_modelo(), digitado, campos);
    }

    // Takes the URL template as an argument so the connection tests can aim at a port other than
    // the fake service's. The template holds an {ip} mark, as in the URLs those tests build.
    static Desfecho consultar_em(const std::string& url_modelo, const std::string& digitado,
                                 Campos* campos = nullptr) {
        // desfecho_de turns whatever the query throws into a value, so a test compares the kind of
        // ending and its exact text in a single EXPECT_EQ, and an exception derived from
        // std::exception is reported as a mismatch.
        return lumiral::teste::desfecho_de([&] { return lumiral::_consultar_ip_em(url_modelo, digitado); },
                                           [&](const ResultadoIP& r) {
                                               // Runs only after the query has returned a result,
                                               // so on a failure the caller's array keeps what it
                                               // had. A null pointer means the caller wants only
                                               // the outcome.
                                               if (campos) *campos = campos_de(r);
                                           });
    }

    // Public use goes through `consultar`, but tests also reach it directly to set the reply
    // before a query and to read the recorded requests after it.
    ServicoFalso servico;
};

// ---------------------------------------------------------------------------
// O pedido.

struct CasoPedido {
    // Exactly as a person would type it, with its spaces, tabs or invisible characters; the
    // trimming is part of what is tested.
    std::string digitado;
    std::string alvo;  ///< caminho e consulta da linha do pedido
};
// GoogleTest finds this overload by argument type when it describes a failing row. The quotes make
// leading and trailing blanks visible.
void PrintTo(const CasoPedido& caso, std::ostream* saida) { *saida << '"' << caso.digitado << '"'; }

// Uses WithParamInterface and not TestWithParam, because ComServicoFalso already derives from
// ::testing::Test and a second copy of that base would make the fixture ambiguous.
class Pedido : public ComServicoFalso, public ::testing::WithParamInterface<CasoPedido> {};

// No reply is set, so the service answers with its default, which counts as a success. Comparing
// the whole list of request lines checks the number of requests along with the text: a second
// request would make the list longer and fail the test.
TEST_P(Pedido, UmGetComOEnderecoCanonicoNoCaminho) {
    EXPECT_EQ(consultar(GetParam().digitado), sucesso());
    EXPECT_EQ(servico.linhas_de_pedido(), std::vector<std::string>{"GET " + GetParam().alvo + " HTTP/1.1"});
}

INSTANTIATE_TEST_SUITE_P(
    Tabela, Pedido,
    ::testing::Values(CasoPedido{"8.8.8.8", CONSULTA_8888}, CasoPedido{"  8.8.8.8  ", CONSULTA_8888},
                      CasoPedido{"\t8.8.8.8\n", CONSULTA_8888},
                      CasoPedido{"\uFEFF8.8.8.8\u00A0", CONSULTA_8888},
                      CasoPedido{"FE80:00:000:0:0:0:00:0A",
                                 "/json/fe80::a?fields=status%2Cmessage%2Cquery%2Ccountry%2CregionName%2Ccity"
                                 "%2Czip%2Clat%2Clon%2Ctimezone%2Cisp%2Corg&lang=pt-BR"},
                      CasoPedido{"::ffff:192.0.2.1",
                                 "/json/::ffff:c000:201?fields=status%2Cmessage%2Cquery%2Ccountry%2CregionName"
                                 "%2Ccity%2Czip%2Clat%2Clon%2Ctimezone%2Cisp%2Corg&lang=pt-BR"},
                      CasoPedido{"192.168.0.1",
                                 "/json/192.168.0.1?fields=status%2Cmessage%2Cquery%2Ccountry%2CregionName"
                                 "%2Ccity%2Czip%2Clat%2Clon%2Ctimezone%2Cisp%2Corg&lang=pt-BR"}),
    [](const auto& info) { return lumiral::teste::nome_de_caso(info.index, info.param.digitado); });

TEST_F(ComServicoFalso, PedidoSemCorpoComAgenteDoPrograma) {
    ASSERT_EQ(consultar("8.8.8.8"), sucesso());
    const auto pedidos = servico.pedidos();
    // Fatal on purpose: the next line reads element 0, which must exist.
    ASSERT_EQ(pedidos.size(), 1u);
    const auto& pedido = pedidos[0];
    EXPECT_EQ(pedido.corpo, "");
    // `cabecalho` gives a pointer, null when the header was not sent, so an absent header differs
    // from an empty one. A GET that announced even a length of zero would fail here.
    EXPECT_EQ(pedido.cabecalho("Content-Length"), nullptr);
    EXPECT_EQ(pedido.cabecalho("Transfer-Encoding"), nullptr);
    // Also fatal, since the pointer is dereferenced right after; the User-Agent check follows the
    // same pattern.
    ASSERT_NE(pedido.cabecalho("Host"), nullptr);
    EXPECT_EQ(*pedido.cabecalho("Host"), "127.0.0.1:" + std::to_string(servico.porta()));
    ASSERT_NE(pedido.cabecalho("User-Agent"), nullptr);
    // LUMIRAL_VERSAO must be a string literal, because the two pieces are joined by the compiler.
    EXPECT_EQ(*pedido.cabecalho("User-Agent"), "LumiralAcessivel/" LUMIRAL_VERSAO);
}

// The third address repeats the first, so an answer kept from an earlier query would leave the
// count at 2 instead of 3.
TEST_F(ComServicoFalso, CadaConsultaEnviaUmPedido) {
    for (const char* ip : {"8.8.8.8", "1.1.1.1", "8.8.8.8"}) ASSERT_EQ(consultar(ip), sucesso()) << ip;
    EXPECT_EQ(servico.quantos_pedidos(), 3u);
}

/// Devolve depois o que havia.
class AmbienteTemporario {
public:
    // Each previous value is saved before the new one is set. nullopt in `valores` asks for the
    // variable to be removed, and nullopt in the saved list records that it did not exist.
    explicit AmbienteTemporario(const std::vector<std::pair<std::string, std::optional<std::string>>>& valores) {
        for (const auto& [nome, valor] : valores) {
            const char* antes = std::getenv(nome.c_str());
            // Copied into a std::string at once, because the pointer from getenv may stop being
            // valid when `definir` changes the environment on the next line.
            _anteriores.emplace_back(nome, antes ? std::optional<std::string>(antes) : std::nullopt);
            definir(nome, valor);
        }
    }
    ~AmbienteTemporario() {
        for (const auto& [nome, valor] : _anteriores) definir(nome, valor);
    }
    // A copy would hold the same saved values and put them back when it was destroyed, possibly
    // while the original was still meant to be in force.
    AmbienteTemporario(const AmbienteTemporario&) = delete;
    AmbienteTemporario& operator=(const AmbienteTemporario&) = delete;

private:
    static void definir(const std::string& nome, const std::optional<std::string>& valor) {
#ifdef _WIN32
        // On Windows an empty value removes the variable, so here nullopt and an empty string have
        // the same effect; on the other branch an empty string stays set.
        _putenv_s(nome.c_str(), valor ? valor->c_str() : "");
#else
        // The final 1 tells setenv to overwrite; with 0 a variable already present would keep its
        // old value.
        if (valor) setenv(nome.c_str(), valor->c_str(), 1);
        else unsetenv(nome.c_str());
#endif
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> _anteriores;
};

// Um proxy indicado no ambiente não é usado: o pedido vai direto ao serviço.
TEST_F(ComServicoFalso, ProxyDoAmbienteNaoEUsado) {
    // A second fake service plays the proxy. If the client followed the environment, the request
    // would be counted here and not in `servico`.
    ServicoFalso proxy;
    const std::string endereco_proxy = "http://127.0.0.1:" + std::to_string(proxy.porta());
    const AmbienteTemporario ambiente({{"http_proxy", endereco_proxy},
                                       {"HTTP_PROXY", endereco_proxy},
                                       {"all_proxy", endereco_proxy},
                                       {"ALL_PROXY", endereco_proxy},
                                       {"no_proxy", std::nullopt},
                                       {"NO_PROXY", std::nullopt}});
    EXPECT_EQ(consultar("8.8.8.8"), sucesso());
    EXPECT_EQ(servico.quantos_pedidos(), 1u);
    EXPECT_EQ(proxy.quantos_pedidos(), 0u);
}

// Um endereço recusado: o seu erro de entrada, e nada enviado.
class EnderecoRecusado : public ComServicoFalso,
                         public ::testing::WithParamInterface<std::pair<std::string, std::string>> {};

// The pair holds the typed text and the expected message. The count of zero shows that the refusal
// comes from local validation and not from the service, whose "invalid query" ends in the same
// IP_INVALIDO text.
TEST_P(EnderecoRecusado, NaoEnviaPedido) {
    EXPECT_EQ(consultar(GetParam().first), erro_entrada(GetParam().second));
    EXPECT_EQ(servico.quantos_pedidos(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Tabela, EnderecoRecusado,
                         ::testing::Values(std::pair<std::string, std::string>{"", IP_VAZIO},
                                           std::pair<std::string, std::string>{" \t ", IP_VAZIO},
                                           std::pair<std::string, std::string>{"localhost", IP_INVALIDO},
                                           std::pair<std::string, std::string>{"127.0.0.1.nip.io", IP_INVALIDO},
                                           std::pair<std::string, std::string>{"1.2.3", IP_INVALIDO},
                                           std::pair<std::string, std::string>{"1.2.3.4.5", IP_INVALIDO},
                                           std::pair<std::string, std::string>{"256.1.1.1", IP_INVALIDO},
                                           std::pair<std::string, std::string>{"fe80::1%eth0", IP_INVALIDO},
                                           std::pair<std::string, std::string>{"8.8.8.8/../x", IP_INVALIDO},
                                           std::pair<std::string, std::string>{"8.8.8.8?x=1", IP_INVALIDO}),
                         [](const auto& info) { return lumiral::teste::nome_de_caso(info.index, info.param.first); });

// ---------------------------------------------------------------------------
// Em que a resposta termina. Cada linha envia exatamente um pedido.

struct CasoResposta {
    // Becomes part of the GoogleTest test name, so it may hold only ASCII letters, digits and
    // underscores, and must be unique within its table.
    const char* nome;
    RespostaFalsa resposta;
    Desfecho esperado;
};
void PrintTo(const CasoResposta& caso, std::ostream* saida) { *saida << caso.nome; }

// Runs one row per kind of reply. The checks show an order: an HTTP status from 400 to 599 decides
// first whatever the body says, then the body has to arrive whole and within the limit, then parse
// as JSON, then be an object with members, and only then do its "status" and "message" count.
class Resposta : public ComServicoFalso, public ::testing::WithParamInterface<CasoResposta> {};

TEST_P(Resposta, TerminaNaMensagemDaTabela) {
    // Has to come before the query, which reads the reply in force when its request arrives.
    servico.responder(GetParam().resposta);
    EXPECT_EQ(consultar("8.8.8.8"), GetParam().esperado);
    // Holds for the failures too: neither a broken exchange nor an error status makes the client
    // try again.
    EXPECT_EQ(servico.quantos_pedidos(), 1u);
}

RespostaFalsa json(const std::string& corpo, int status = 200) { return RespostaFalsa::json(corpo, status); }

// Works on its own copy, so the reply passed in is unchanged. With no announced length the client
// cannot refuse a large body from its headers; the limit has to act while the data comes in.
RespostaFalsa sem_tamanho(RespostaFalsa r) {
    r.sem_content_length = true;
    return r;
}


// A 301 lies below the error range, so its body is read as an ordinary answer, and being HTML it
// ends in RESPOSTA_INVALIDA. The Location points back to this same service, so a client that
// followed it would raise the request count above one.
RespostaFalsa redirecionada() {
    RespostaFalsa r = RespostaFalsa::texto(301, "<html><body>Moved</body></html>", "text/html");
    r.motivo = "Moved Permanently";
    r.cabecalhos.emplace_back("Location", "/json/8.8.8.8");
    return r;
}

// Uma resposta de sucesso preenchida com espaços (ainda JSON válido) até este tamanho.
std::string sucesso_com_tamanho(std::size_t tamanho) {
    std::string corpo = corpo_sucesso();
    // `tamanho` must be at least the length of the original body; a smaller one would cut the JSON
    // instead of padding it.
    corpo.resize(tamanho, ' ');
    return corpo;
}

// The whole sentence shown when the service refuses. Rows with no usable reason pass
// NAO_DISPONIVEL, which takes the place of the reason inside the same sentence.
std::string motivo(const std::string& texto) { return PREFIXO_MOTIVO + texto + "."; }

// Repeats whole strings, which std::string's fill constructor cannot do. One row uses it for 400
// pairs of a direction mark and an x: the marks are dropped before counting, so 300 x's and an
// ellipsis remain rather than 150.
std::string repetido(const std::string& texto, std::size_t vezes) {
    std::string saida;
    for (std::size_t i = 0; i < vezes; ++i) saida += texto;
    return saida;
}

/// Uma resposta de falha cuja "message" tem este conteúdo de texto JSON.
std::string motivo_json(const std::string& conteudo) { return R"({"status":"fail","message":")" + conteudo + "\"}"; }

// Reasons are cut by characters, not bytes: 299 a's plus "ção" make 302 characters, so the first
// 300 stay, ending in ç, and "…" follows. When character 300 is a space, it is dropped before the
// ellipsis. Each line break or tab becomes one space, so \r\n\t leaves three. In the nesting rows,
// 524,288 opening and as many closing brackets fill the limit exactly and parse as a list, hence
// RESPOSTA_VAZIA; the unclosed version is not JSON at all. "invalid query" counts as an input
// error only when it is the whole trimmed message, in any letter case.
INSTANTIATE_TEST_SUITE_P(
    Tabela, Resposta,
    ::testing::Values(
        // Um status de erro, seja qual for o corpo.
        CasoResposta{"status_404_com_json", json(R"({"status":"fail","message":"not found"})", 404),
                     falha_consulta(ERRO_SERVICO)},
        CasoResposta{"status_429_com_sucesso", json(corpo_sucesso(), 429), falha_consulta(ERRO_SERVICO)},
        CasoResposta{"status_500_vazio", json("", 500), falha_consulta(ERRO_SERVICO)},
        CasoResposta{"status_503_com_json", json(R"({"status":"fail","message":"busy"})", 503),
                     falha_consulta(ERRO_SERVICO)},
        CasoResposta{"status_400_com_sucesso", json(corpo_sucesso(), 400), falha_consulta(ERRO_SERVICO)},
        CasoResposta{"status_599_com_sucesso", json(corpo_sucesso(), 599), falha_consulta(ERRO_SERVICO)},
        CasoResposta{"status_503_sem_tamanho", sem_tamanho(json(corpo_sucesso(), 503)),
                     falha_consulta(ERRO_SERVICO)},
        // Uma troca quebrada.
        CasoResposta{"fechada_sem_resposta", RespostaFalsa::fechada(), falha_consulta(ERRO_SERVICO)},
        CasoResposta{"nao_http", RespostaFalsa::bruta("isto não é HTTP\r\n\r\n"), falha_consulta(ERRO_SERVICO)},
        CasoResposta{"corpo_menor_que_o_anunciado",
                     RespostaFalsa::bruta("HTTP/1.1 200 OK\r\nContent-Length: 500\r\n\r\n" + corpo_sucesso()),
                     falha_consulta(ERRO_SERVICO)},
        CasoResposta{"corpo_acima_do_limite", json(sucesso_com_tamanho(UM_MIB + 1)), falha_consulta(ERRO_SERVICO)},
        CasoResposta{"corpo_acima_do_limite_sem_tamanho", sem_tamanho(json(sucesso_com_tamanho(UM_MIB + 1))),
                     falha_consulta(ERRO_SERVICO)},
        CasoResposta{"corpo_muito_acima_do_limite_sem_tamanho", sem_tamanho(json(sucesso_com_tamanho(8 * UM_MIB))),
                     falha_consulta(ERRO_SERVICO)},
        // Não é JSON.
        CasoResposta{"pagina_html", RespostaFalsa::texto(200, "<!DOCTYPE html><html><body>Erro</body></html>", "text/html"),
                     falha_consulta(RESPOSTA_INVALIDA)},
        CasoResposta{"corpo_vazio", json(""), falha_consulta(RESPOSTA_INVALIDA)},
        CasoResposta{"corpo_em_branco", json(" \r\n"), falha_consulta(RESPOSTA_INVALIDA)},
        CasoResposta{"json_cortado", json(R"({"status":"success","country":"Bra)"), falha_consulta(RESPOSTA_INVALIDA)},
        CasoResposta{"json_com_lixo_depois", json(corpo_sucesso() + " x"), falha_consulta(RESPOSTA_INVALIDA)},
        CasoResposta{"dois_objetos", json("{\"status\":\"success\"}{\"status\":\"success\"}"),
                     falha_consulta(RESPOSTA_INVALIDA)},
        CasoResposta{"redirecionamento_nao_seguido", redirecionada(), falha_consulta(RESPOSTA_INVALIDA)},
        // JSON, mas nenhum objeto com membros.
        CasoResposta{"lista", json("[" + corpo_sucesso() + "]"), falha_consulta(RESPOSTA_VAZIA)},
        CasoResposta{"lista_vazia", json("[]"), falha_consulta(RESPOSTA_VAZIA)},
        CasoResposta{"texto", json(R"("success")"), falha_consulta(RESPOSTA_VAZIA)},
        CasoResposta{"nulo", json("null"), falha_consulta(RESPOSTA_VAZIA)},
        CasoResposta{"numero", json("42"), falha_consulta(RESPOSTA_VAZIA)},
        CasoResposta{"verdadeiro", json("true"), falha_consulta(RESPOSTA_VAZIA)},
        CasoResposta{"falso", json("false"), falha_consulta(RESPOSTA_VAZIA)},
        CasoResposta{"objeto_vazio", json(" { } "), falha_consulta(RESPOSTA_VAZIA)},
        // Aninhamento profundo, até onde o limite de tamanho deixa: lido sem travar.
        CasoResposta{"lista_muito_aninhada", json(std::string(UM_MIB / 2, '[') + std::string(UM_MIB / 2, ']')),
                     falha_consulta(RESPOSTA_VAZIA)},
        CasoResposta{"aninhamento_sem_fim", json(std::string(UM_MIB, '[')), falha_consulta(RESPOSTA_INVALIDA)},
        // A recusa do próprio serviço.
        CasoResposta{"invalid_query", json(R"({"status":"fail","message":"invalid query","query":"8.8.8.8"})"),
                     erro_entrada(IP_INVALIDO)},
        CasoResposta{"invalid_query_outra_caixa_com_espacos",
                     json(R"({"status":"fail","message":"  INVALID Query \t","query":"8.8.8.8"})"),
                     erro_entrada(IP_INVALIDO)},
        CasoResposta{"private_range", json(R"({"status":"fail","message":"private range","query":"192.168.0.1"})"),
                     falha_consulta(motivo("private range"))},
        CasoResposta{"reserved_range_aparado", json(R"({"status":"fail","message":"  Reserved Range\n"})"),
                     falha_consulta(motivo("Reserved Range"))},
        CasoResposta{"invalid_query_com_mais_texto", json(R"({"status":"fail","message":"invalid query string"})"),
                     falha_consulta(motivo("invalid query string"))},
        CasoResposta{"mensagem_ausente", json(R"({"status":"fail"})"), falha_consulta(motivo(NAO_DISPONIVEL))},
        CasoResposta{"mensagem_nula", json(R"({"status":"fail","message":null})"), falha_consulta(motivo(NAO_DISPONIVEL))},
        CasoResposta{"mensagem_em_branco", json(R"({"status":"fail","message":" \t "})"), falha_consulta(motivo(NAO_DISPONIVEL))},
        CasoResposta{"mensagem_numero", json(R"({"status":"fail","message":429})"), falha_consulta(motivo("429"))},
        // Um motivo é texto de fora: uma linha, com no máximo 300 caracteres dele.
        CasoResposta{"motivo_de_300_caracteres", json(motivo_json(std::string(300, 'x'))),
                     falha_consulta(motivo(std::string(300, 'x')))},
        CasoResposta{"motivo_longo_cortado", json(motivo_json(std::string(5000, 'x'))),
                     falha_consulta(motivo(std::string(300, 'x') + "…"))},
        CasoResposta{"motivo_cortado_entre_caracteres", json(motivo_json(std::string(299, 'a') + "ção")),
                     falha_consulta(motivo(std::string(299, 'a') + "ç…"))},
        CasoResposta{"motivo_cortado_sem_espaco_antes_das_reticencias",
                     json(motivo_json(std::string(299, 'a') + " b")), falha_consulta(motivo(std::string(299, 'a') + "…"))},
        CasoResposta{"motivo_em_varias_linhas", json(motivo_json(R"(linha um\nlinha dois\r\n\tfim\u2028nota)")),
                     falha_consulta(motivo("linha um linha dois   fim nota"))},
        CasoResposta{"motivo_so_de_controles", json(motivo_json(R"(\u0001\u0085\u2029)")), falha_consulta(motivo(NAO_DISPONIVEL))},
        // Nem pode virar ao contrário as palavras do programa depois dele.
        CasoResposta{"motivo_com_inversao_de_direcao", json(motivo_json(R"(\u202Eabc)")), falha_consulta(motivo("abc"))},
        CasoResposta{"motivo_com_cada_controle_de_direcao",
                     json(motivo_json(R"(a\u202Ab\u202Bc\u202Cd\u202De\u202Ef\u2066g\u2067h\u2068i\u2069j)")),
                     falha_consulta(motivo("abcdefghij"))},
        CasoResposta{"motivo_so_de_controles_de_direcao", json(motivo_json(R"( \u202E\u2066 )")),
                     falha_consulta(motivo(NAO_DISPONIVEL))},
        CasoResposta{"motivo_longo_com_controles_de_direcao_nao_contados",
                     json(motivo_json(repetido("\\u202Ex", 400))), falha_consulta(motivo(std::string(300, 'x') + "…"))},
        // Só o "success" exato é sucesso.
        CasoResposta{"Success_com_maiuscula",
                     json(R"({"status":"Success","country":"Brasil","query":"8.8.8.8"})"), falha_consulta(motivo(NAO_DISPONIVEL))},
        CasoResposta{"SUCCESS_com_mensagem", json(R"({"status":"SUCCESS","message":"quota"})"),
                     falha_consulta(motivo("quota"))},
        CasoResposta{"success_com_espacos", json(R"({"status":" success ","message":"x"})"),
                     falha_consulta(motivo("x"))},
        CasoResposta{"status_ausente", json(R"({"country":"Brasil","query":"8.8.8.8"})"), falha_consulta(motivo(NAO_DISPONIVEL))},
        CasoResposta{"status_nao_texto", json(R"({"status":true,"message":"x"})"), falha_consulta(motivo("x"))}),
    [](const auto& info) { return std::string(info.param.nome); });

// ---------------------------------------------------------------------------
// Respostas de sucesso, campo a campo.

struct CasoSucesso {
    const char* nome;
    RespostaFalsa resposta;
    // Expected display values in the order of RESULTADO_CAMPOS, with NAO_DISPONIVEL wherever the
    // reply gives nothing usable.
    Campos campos;
};
void PrintTo(const CasoSucesso& caso, std::ostream* saida) { *saida << caso.nome; }

class RespostaDeSucesso : public ComServicoFalso, public ::testing::WithParamInterface<CasoSucesso> {};

TEST_P(RespostaDeSucesso, PreencheOsDezCampos) {
    servico.responder(GetParam().resposta);
    Campos campos;
    // Fatal, because after a failed query `campos` still holds ten empty strings and comparing
    // them would only add a second, misleading error.
    ASSERT_EQ(consultar("8.8.8.8", &campos), sucesso());
    EXPECT_EQ(campos, GetParam().campos);
}

// The values of corpo_sucesso() as the program shows them. Coordinates are text, as every
// displayed field is.
const Campos CAMPOS_SUCESSO{"8.8.8.8",   "Brasil",           "São Paulo",
                            "São Paulo", "01310-100",        "-23.5475",
                            "-46.6361",  "America/Sao_Paulo", "Provedor Exemplo Ltda",
                            "Organização Exemplo"};

// O corpo em dois pedaços (Transfer-Encoding: chunked).
RespostaFalsa em_pedacos(const std::string& corpo) {
    // Chunk sizes are written in hexadecimal without a prefix, as chunked encoding requires.
    // Twenty characters are enough: a 64-bit size needs at most 16 digits plus the terminator.
    const auto hex = [](std::size_t n) {
        char texto[20];
        std::snprintf(texto, sizeof texto, "%zx", n);
        return std::string(texto);
    };
    // With an odd length the second piece is one byte longer: 7 splits into 3 and 4. The body
    // needs at least two bytes, since a first piece of size 0 would already mark the end. The cut
    // counts bytes and may fall inside an accented letter, so the client has to join the pieces
    // before reading the text.
    const std::size_t meio = corpo.size() / 2;
    return RespostaFalsa::bruta("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n" + hex(meio) + "\r\n" +
                 corpo.substr(0, meio) + "\r\n" + hex(corpo.size() - meio) + "\r\n" + corpo.substr(meio) +
                 "\r\n0\r\n\r\n");
}

// Changes only the status and its reason phrase, keeping the body. Used with 399, the last status
// below the error range, to show that a valid body is still accepted there.
RespostaFalsa com_status(int status, RespostaFalsa r) {
    r.status = status;
    r.motivo = "Outro";
    return r;
}

INSTANTIATE_TEST_SUITE_P(
    Tabela, RespostaDeSucesso,
    ::testing::Values(
        CasoSucesso{"completa", json(corpo_sucesso()), CAMPOS_SUCESSO},
        CasoSucesso{"sem_content_length", sem_tamanho(json(corpo_sucesso())), CAMPOS_SUCESSO},
        CasoSucesso{"corpo_no_limite_exato", json(sucesso_com_tamanho(UM_MIB)), CAMPOS_SUCESSO},
        CasoSucesso{"em_pedacos", em_pedacos(corpo_sucesso()), CAMPOS_SUCESSO},
        CasoSucesso{"status_fora_de_400_a_599", com_status(399, json(corpo_sucesso())), CAMPOS_SUCESSO},
        CasoSucesso{"brancos_e_ausentes",
                    json(R"({"status":"success","query":"8.8.8.8","country":"Brasil","regionName":" ",
                             "city":null,"zip":"","lat":-23.5475,"timezone":"\t","isp":"  Provedor  ",
                             "org":"   "})"),
                    {"8.8.8.8", "Brasil", NAO_DISPONIVEL, NAO_DISPONIVEL, NAO_DISPONIVEL, "-23.5475", NAO_DISPONIVEL, NAO_DISPONIVEL, "Provedor", NAO_DISPONIVEL}},
        CasoSucesso{"sem_query_nao_usa_o_digitado", json(R"({"status":"success","country":"Brasil"})"),
                    {NAO_DISPONIVEL, "Brasil", NAO_DISPONIVEL, NAO_DISPONIVEL, NAO_DISPONIVEL, NAO_DISPONIVEL, NAO_DISPONIVEL, NAO_DISPONIVEL, NAO_DISPONIVEL, NAO_DISPONIVEL}},
        CasoSucesso{"query_diferente_do_pedido", json(corpo_sucesso("8.8.4.4")),
                    {"8.8.4.4", "Brasil", "São Paulo", "São Paulo", "01310-100", "-23.5475", "-46.6361",
                     "America/Sao_Paulo", "Provedor Exemplo Ltda", "Organização Exemplo"}},
        CasoSucesso{"numeros_inteiros_e_textos",
                    json(R"({"status":"success","query":"8.8.8.8","lat":35,"lon":"-46.6","zip":1310100,
                             "message":"ignorada","extra":{"a":1}})"),
                    {"8.8.8.8", NAO_DISPONIVEL, NAO_DISPONIVEL, NAO_DISPONIVEL, "1310100", "35", "-46.6", NAO_DISPONIVEL, NAO_DISPONIVEL, NAO_DISPONIVEL}},
        // Cada valor é texto de fora: uma linha, no máximo 300 caracteres, nenhum
        // controle de direção.
        CasoSucesso{"cidade_de_cem_mil_caracteres",
                    json(R"({"status":"success","query":"8.8.8.8","city":")" + std::string(100000, 'c') + "\"}"),
                    {"8.8.8.8", NAO_DISPONIVEL, NAO_DISPONIVEL, std::string(300, 'c') + "…", NAO_DISPONIVEL, NAO_DISPONIVEL, NAO_DISPONIVEL, NAO_DISPONIVEL, NAO_DISPONIVEL, NAO_DISPONIVEL}},
        CasoSucesso{"cidade_cortada_entre_caracteres",
                    json(R"({"status":"success","query":"8.8.8.8","city":")" + repetido("São ", 100) + "\"}"),
                    {"8.8.8.8", NAO_DISPONIVEL, NAO_DISPONIVEL, repetido("São ", 75).substr(0, repetido("São ", 75).size() - 1) + "…", NAO_DISPONIVEL, NAO_DISPONIVEL, NAO_DISPONIVEL, NAO_DISPONIVEL, NAO_DISPONIVEL, NAO_DISPONIVEL}},
        CasoSucesso{"quebras_de_linha_e_controles_nos_valores",
                    json(R"({"status":"success","query":"8.8.8.8","country":"Bra\nsil","city":"linha\r\nduas",)"
                         R"("isp":"a\tb\u0000c\u2028d","org":"\n\u0085"})"),
                    {"8.8.8.8", "Bra sil", NAO_DISPONIVEL, "linha  duas", NAO_DISPONIVEL, NAO_DISPONIVEL, NAO_DISPONIVEL, NAO_DISPONIVEL, "a bc d", NAO_DISPONIVEL}},
        CasoSucesso{"controles_de_direcao_nos_valores",
                    json(R"({"status":"success","query":"\u202E8.8.8.8","country":"\u2066Brasil\u2069",)"
                         R"("regionName":"\u202A\u202B\u202C\u202D"})"),
                    {"8.8.8.8", "Brasil", NAO_DISPONIVEL, NAO_DISPONIVEL, NAO_DISPONIVEL, NAO_DISPONIVEL, NAO_DISPONIVEL, NAO_DISPONIVEL, NAO_DISPONIVEL, NAO_DISPONIVEL}}),
    [](const auto& info) { return std::string(info.param.nome); });

// ---------------------------------------------------------------------------
// Sem conexão, e limites de tempo. Estes não usam resposta nenhuma do serviço falso.

TEST_F(ComServicoFalso, PortaRecusadaDaAMensagemDeConexao) {
    // Nothing accepts connections on this port, so the attempt fails at once. That gets its own
    // message, SEM_CONEXAO, unlike a connection that opens and is then closed without a reply,
    // which ends in ERRO_SERVICO.
    const std::string url = "http://127.0.0.1:" + std::to_string(lumiral::teste::porta_recusada()) + "/json/{ip}";
    EXPECT_EQ(consultar_em(url, "8.8.8.8"), falha_consulta(SEM_CONEXAO));
}

// Os dois limites são os 10 segundos de verdade: cada um destes testes leva esse tempo.
constexpr auto LIMITE = 10s;
// Room above the limit for a slow machine. With the 500 ms allowed below it, a timed test accepts
// from 9.5 to 13 seconds.
constexpr auto FOLGA = 3s;

TEST_F(ComServicoFalso, TempoEsgotadoAoConectar) {
    // Has to stay alive during the query, since it is what keeps the port from completing the
    // connection.
    const lumiral::teste::SoqueteLotado lotado;
    const std::string url = "http://127.0.0.1:" + std::to_string(lotado.porta()) + "/json/{ip}";
    // Taken after the socket is prepared, so only the query itself is measured.
    const auto inicio = Relogio::now();
    EXPECT_EQ(consultar_em(url, "8.8.8.8"), falha_consulta(TEMPO_ESGOTADO));
    const auto duracao = Relogio::now() - inicio;
    // The lower bound matters as much as the upper one: it shows that the query really waited for
    // the limit and did not fail early with the same message.
    EXPECT_GE(duracao, LIMITE - 500ms);
    EXPECT_LE(duracao, LIMITE + FOLGA);
}

TEST_F(ComServicoFalso, GotejamentoTerminaNoLimiteDaTrocaInteira) {
    // Um byte por segundo: cada espera por dados é curta, o todo não.
    RespostaFalsa gotejando = json(corpo_sucesso());
    // The body is far longer than ten bytes, so at this pace it cannot finish within 10 seconds. A
    // limit that started again with each byte received would never fire; only one covering the
    // whole exchange ends this query.
    gotejando.gotejamento = 1s;
    servico.responder(gotejando);
    const auto inicio = Relogio::now();
    EXPECT_EQ(consultar("8.8.8.8"), falha_consulta(TEMPO_ESGOTADO));
    const auto duracao = Relogio::now() - inicio;
    EXPECT_GE(duracao, LIMITE - 500ms);
    EXPECT_LE(duracao, LIMITE + FOLGA);
    // Running out of time does not lead to a second attempt either.
    EXPECT_EQ(servico.quantos_pedidos(), 1u);
}

}  // namespace
