// O próprio serviço falso, consultado com a libcurl de verdade pelo loopback.
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <curl/curl.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/servico_falso/servico_falso.h"
#include "tests/servico_falso/soquete.h"

namespace {

using namespace std::chrono_literals;
using lumiral::teste::RespostaFalsa;
using lumiral::teste::ServicoFalso;
using Relogio = std::chrono::steady_clock;

// What one request brought back. The fields are filled independently: a transfer that fails
// halfway still keeps the status and the bytes that arrived before the failure, and status stays 0
// when no response line was received.
struct Recebido {
    CURLcode codigo = CURLE_OK;
    long status = 0;
    std::string corpo;
    std::string cabecalhos;
};

// Serves as both the body and the header callback of libcurl, which passes back as destino the
// string set for each. It appends because libcurl may deliver one response over several calls, and
// it must return the full byte count, since any other value makes libcurl abort the transfer with
// a write error.
std::size_t _guardar(char* dados, std::size_t tamanho, std::size_t quantos, void* destino) {
    static_cast<std::string*>(destino)->append(dados, tamanho * quantos);
    return tamanho * quantos;
}

// Blocks until the transfer ends or limite_s seconds pass, and asserts nothing itself: each test
// judges codigo, because many of them expect a failure. A non-empty corpo_post turns the request
// into a POST. Each call uses a fresh handle, so no connection is reused from one call to the
// next.
Recebido obter(const std::string& url, const std::string& corpo_post = {}, long limite_s = 30) {
    Recebido recebido;
    CURL* c = curl_easy_init();
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROXY, "");
    // ParadaImediata calls this from a second thread, and libcurl must not use signals for its
    // timeouts in a program with several threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, limite_s);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &_guardar);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &recebido.corpo);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, &_guardar);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &recebido.cabecalhos);
    // libcurl does not copy this buffer, so corpo_post has to stay alive until curl_easy_perform
    // returns. The length is taken up to the first NUL byte.
    if (!corpo_post.empty()) curl_easy_setopt(c, CURLOPT_POSTFIELDS, corpo_post.c_str());
    recebido.codigo = curl_easy_perform(c);
    // Read even after a failed transfer, and before the cleanup that destroys the handle: the
    // truncated body case expects CURLE_PARTIAL_FILE together with status 200.
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &recebido.status);
    curl_easy_cleanup(c);
    return recebido;
}

// Works only for a service listening on IPv4 loopback, and caminho must start with a slash. The
// IPv6 test builds its address by hand.
std::string url(const ServicoFalso& servico, const std::string& caminho) {
    return "http://127.0.0.1:" + std::to_string(servico.porta()) + caminho;
}

// ---------------------------------------------------------------------------
// Parada: faça o que fizer uma conexão, o destrutor a encerra na hora.

struct CasoParada {
    // Becomes part of the test's name in GoogleTest, so it may hold only letters, digits and
    // underscores and must be unique within its suite.
    const char* nome;
    RespostaFalsa resposta;
};

class ParadaImediata : public ::testing::TestWithParam<CasoParada> {};

TEST_P(ParadaImediata, DestrutorCortaAConexaoEmCurso) {
    // Held by pointer so that the destructor can be run and timed at a chosen moment, while the
    // client thread is still inside obter.
    auto servico = std::make_unique<ServicoFalso>();
    servico->responder(GetParam().resposta);
    const std::string alvo = url(*servico, "/json/8.8.8.8");
    Recebido recebido;
    Relogio::time_point fim_cliente;
    std::thread cliente([&] {
        recebido = obter(alvo);
        fim_cliente = Relogio::now();
    });
    // Without this wait the service could be gone before the client had connected, and the test
    // would measure a refused connection instead of one cut midway.
    ASSERT_TRUE(servico->esperar_pedidos(1, 5s));
    std::this_thread::sleep_for(100ms);  // bem dentro da espera ou do gotejamento da resposta

    const auto inicio = Relogio::now();
    servico.reset();
    const auto parada = Relogio::now() - inicio;
    // The thread writes recebido and fim_cliente without a lock, so they may be read only after
    // the join.
    cliente.join();

    // Two seconds is far below both the 60 s of the delayed reply and the client's own 30 s limit,
    // so neither of those running out can pass for a prompt stop.
    EXPECT_LT(parada, 2s);
    EXPECT_LT(fim_cliente - inicio, 2s) << "o cliente precisa ver o fim da conexão";
    EXPECT_NE(recebido.codigo, CURLE_OK);
}

RespostaFalsa nunca() {
    RespostaFalsa r;
    r.nunca_responder = true;
    return r;
}
RespostaFalsa gotejando() {
    RespostaFalsa r = RespostaFalsa::json(lumiral::teste::corpo_sucesso());
    r.gotejamento = 1s;
    return r;
}
// The client keeps expecting body because 1000000 bytes are announced while the repeated block has
// a single byte. Cutting the connection therefore gives an error and not a complete response.
RespostaFalsa repetindo_sem_fim() {
    RespostaFalsa r;
    r.bruto = "HTTP/1.1 200 OK\r\nContent-Length: 1000000\r\n\r\n";
    r.repeticao = RespostaFalsa::Repeticao{"[", 0, false, 100ms};
    return r;
}
RespostaFalsa demorando() {
    RespostaFalsa r = RespostaFalsa::json(lumiral::teste::corpo_sucesso());
    r.atraso = 60s;
    return r;
}

INSTANTIATE_TEST_SUITE_P(Casos, ParadaImediata,
                         ::testing::Values(CasoParada{"nunca_responder", nunca()},
                                           CasoParada{"gotejamento", gotejando()},
                                           CasoParada{"repeticao_sem_fim", repetindo_sem_fim()},
                                           CasoParada{"atraso", demorando()}),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST(ServicoFalso, ParaComPedidoPelaMetade) {
    namespace s = lumiral::teste::soquete;
    auto servico = std::make_unique<ServicoFalso>();
    // The call returns before the connection is established, hence the wait for writability before
    // anything is sent.
    const s::Descritor cliente = s::conectar_sem_esperar("127.0.0.1", servico->porta());
    ASSERT_TRUE(s::esperar_escrita(cliente, 2s));
    // The empty line that ends the headers is left out, so the service is destroyed while the
    // request is still incomplete.
    const std::string metade = "GET /json/8.8.8.8 HTTP/1.1\r\nHost: x\r\n";
    ASSERT_EQ(s::enviar(cliente, metade.data(), metade.size()), static_cast<long>(metade.size()));
    // An incomplete request is not counted, so esperar_pedidos cannot tell when these bytes have
    // arrived; a fixed pause stands in for it.
    std::this_thread::sleep_for(100ms);

    const auto inicio = Relogio::now();
    servico.reset();
    EXPECT_LT(Relogio::now() - inicio, 2s);
    // Nada foi respondido e nada conta como pedido; o cliente lê o fim.
    ASSERT_TRUE(s::esperar_leitura(cliente, 2s));
    char lido[16];
    // An orderly close and a reset are both accepted as the end. Any positive count would mean
    // that the service had answered half a request.
    const long n = s::receber(cliente, lido, sizeof lido);
    EXPECT_TRUE(n == s::FECHADO || n == s::ERRO) << n;
    s::fechar(cliente);
}

// ---------------------------------------------------------------------------
// O que ele registra e em que ordem responde.

TEST(ServicoFalso, RespondeNaOrdemDaFilaDepoisComARespostaFixa) {
    ServicoFalso servico;
    servico.responder(RespostaFalsa::texto(201, "primeira"));
    servico.responder(RespostaFalsa::texto(202, "segunda"));
    // The fixed reply does not displace the queue: requests 0 and 1 get 201 and 202, and only
    // requests 2 and 3 fall through to 203.
    servico.responder_sempre(RespostaFalsa::texto(203, "sempre"));

    const std::vector<std::pair<long, std::string>> esperado{
        {201, "primeira"}, {202, "segunda"}, {203, "sempre"}, {203, "sempre"}};
    for (std::size_t i = 0; i < esperado.size(); ++i) {
        // The index goes into the path so that the recorded request lines also prove the order of
        // arrival.
        const Recebido r = obter(url(servico, "/json/10.0.0." + std::to_string(i) + "?a=1"));
        ASSERT_EQ(r.codigo, CURLE_OK) << i;
        EXPECT_EQ(r.status, esperado[i].first) << i;
        EXPECT_EQ(r.corpo, esperado[i].second) << i;
    }
    EXPECT_EQ(servico.linhas_de_pedido(),
              (std::vector<std::string>{"GET /json/10.0.0.0?a=1 HTTP/1.1", "GET /json/10.0.0.1?a=1 HTTP/1.1",
                                        "GET /json/10.0.0.2?a=1 HTTP/1.1", "GET /json/10.0.0.3?a=1 HTTP/1.1"}));
    EXPECT_EQ(servico.quantos_pedidos(), 4u);
}

TEST(ServicoFalso, SemRoteiroRespondeSucessoParaOEnderecoPedido) {
    ServicoFalso servico;
    // The default reply has to pick out the address between /json/ and the question mark, keeping
    // its colons, to match corpo_sucesso below.
    const Recebido r = obter(url(servico, "/json/2001:db8::1?fields=x&lang=pt-BR"));
    ASSERT_EQ(r.codigo, CURLE_OK);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.corpo, lumiral::teste::corpo_sucesso("2001:db8::1"));
    EXPECT_NE(r.cabecalhos.find("Content-Type: application/json"), std::string::npos) << r.cabecalhos;
}

TEST(ServicoFalso, GuardaCabecalhosECorpoDoPedido) {
    ServicoFalso servico;
    ASSERT_EQ(obter(url(servico, "/x"), "a=1&b=2").codigo, CURLE_OK);
    const auto pedidos = servico.pedidos();
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].linha, "POST /x HTTP/1.1");
    EXPECT_EQ(pedidos[0].corpo, "a=1&b=2");
    // Header lookup ignores case and returns a pointer, null when the header was not sent, so
    // presence is asserted before dereferencing. The value checked next is the one libcurl adds by
    // itself to a POST.
    ASSERT_NE(pedidos[0].cabecalho("content-type"), nullptr);
    EXPECT_EQ(*pedidos[0].cabecalho("CONTENT-TYPE"), "application/x-www-form-urlencoded");
    ASSERT_NE(pedidos[0].cabecalho("Host"), nullptr);
    EXPECT_EQ(*pedidos[0].cabecalho("Host"), "127.0.0.1:" + std::to_string(servico.porta()));
    EXPECT_EQ(pedidos[0].cabecalho("X-Nao-Enviado"), nullptr);
}

TEST(ServicoFalso, SoContarPedidosContaSemGuardar) {
    ServicoFalso servico;
    ASSERT_EQ(obter(url(servico, "/json/1.1.1.1")).codigo, CURLE_OK);
    // From here on requests raise the count without being stored. The wait and quantos_pedidos
    // therefore see 2, while the list still holds only the first line.
    servico.so_contar_pedidos();
    ASSERT_EQ(obter(url(servico, "/json/2.2.2.2")).codigo, CURLE_OK);
    EXPECT_TRUE(servico.esperar_pedidos(2, 1s));
    EXPECT_EQ(servico.quantos_pedidos(), 2u);
    EXPECT_EQ(servico.linhas_de_pedido(), std::vector<std::string>{"GET /json/1.1.1.1 HTTP/1.1"});
}

TEST(ServicoFalso, EsperarPedidosDesisteNoPrazo) {
    const ServicoFalso servico;
    const auto inicio = Relogio::now();
    EXPECT_FALSE(servico.esperar_pedidos(1, 200ms));
    // The lower bound catches a wait that gives up before its deadline.
    EXPECT_GE(Relogio::now() - inicio, 200ms);
}

// ---------------------------------------------------------------------------
// As formas de resposta, como um cliente as recebe.

struct CasoForma {
    const char* nome;
    RespostaFalsa resposta;
    // Independent of status: an interrupted body gives an error code here along with a status of
    // 200.
    CURLcode codigo;
    long status;
    std::string corpo;
};

class FormaDaResposta : public ::testing::TestWithParam<CasoForma> {};

TEST_P(FormaDaResposta, ChegaAoClienteComoRoteirizada) {
    ServicoFalso servico;
    servico.responder(GetParam().resposta);
    const Recebido r = obter(url(servico, "/json/8.8.8.8"));
    EXPECT_EQ(r.codigo, GetParam().codigo) << curl_easy_strerror(r.codigo);
    EXPECT_EQ(r.status, GetParam().status);
    EXPECT_EQ(r.corpo, GetParam().corpo);
    // Exactly one request shows that the result came from the scripted reply and not from a second
    // attempt.
    EXPECT_EQ(servico.quantos_pedidos(), 1u);
}

// With no announced length, the client takes the closing of the connection as the end of the body.
// The 200000 byte case also has to be reassembled by _guardar, since libcurl by default passes on
// at most 16384 bytes per call, which makes at least 13 calls.
RespostaFalsa sem_tamanho(const std::string& corpo) {
    RespostaFalsa r = RespostaFalsa::texto(200, corpo);
    r.sem_content_length = true;
    return r;
}
RespostaFalsa gotejo_curto(const std::string& corpo) {
    RespostaFalsa r = RespostaFalsa::texto(200, corpo);
    r.gotejamento = 2ms;
    return r;
}
RespostaFalsa atrasada(const std::string& corpo) {
    RespostaFalsa r = RespostaFalsa::texto(200, corpo);
    r.atraso = 300ms;
    return r;
}
// Each line in cabecalhos must bring its own CRLF, as only the blank line is added here. The
// headers must also agree with the repetition: "ab" three times is the 6 bytes announced, while
// em_pedacos goes with Transfer-Encoding: chunked.
RespostaFalsa repetida(const std::string& cabecalhos, const std::string& bloco, std::size_t vezes, bool em_pedacos) {
    RespostaFalsa r = RespostaFalsa::bruta("HTTP/1.1 200 OK\r\n" + cabecalhos + "\r\n");
    r.repeticao = RespostaFalsa::Repeticao{bloco, vezes, em_pedacos};
    return r;
}
RespostaFalsa corpo_cortado() {
    RespostaFalsa r = RespostaFalsa::texto(200, "{\"status\":");
    // Turns off the automatic length so that the false one added next stands alone. The body has
    // 10 bytes against the 100 announced, so libcurl keeps those 10 and reports
    // CURLE_PARTIAL_FILE.
    r.sem_content_length = true;
    r.cabecalhos.emplace_back("Content-Length", "100");
    return r;
}

INSTANTIATE_TEST_SUITE_P(
    Casos, FormaDaResposta,
    ::testing::Values(
        CasoForma{"status_e_corpo", RespostaFalsa::texto(503, "fora do ar"), CURLE_OK, 503, "fora do ar"},
        CasoForma{"json", RespostaFalsa::json("{\"a\":1}", 429), CURLE_OK, 429, "{\"a\":1}"},
        CasoForma{"sem_content_length", sem_tamanho(std::string(200000, 'x')), CURLE_OK, 200,
                  std::string(200000, 'x')},
        CasoForma{"bruto", RespostaFalsa::bruta("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r\n\r\n"),
                  CURLE_OK, 200, "abc"},
        CasoForma{"fechar_sem_resposta", RespostaFalsa::fechada(), CURLE_GOT_NOTHING, 0, ""},
        CasoForma{"repeticao", repetida("Content-Length: 6\r\n", "ab", 3, false), CURLE_OK, 200, "ababab"},
        CasoForma{"repeticao_em_pedacos", repetida("Transfer-Encoding: chunked\r\n", "abc", 2, true), CURLE_OK, 200,
                  "abcabc"},
        CasoForma{"gotejamento_curto", gotejo_curto("inteiro"), CURLE_OK, 200, "inteiro"},
        CasoForma{"atraso_curto", atrasada("depois"), CURLE_OK, 200, "depois"},
        CasoForma{"corpo_menor_que_o_anunciado", corpo_cortado(), CURLE_PARTIAL_FILE, 200, "{\"status\":"}),
    [](const auto& info) { return std::string(info.param.nome); });

// O reset só onde o sistema o faz: o Wine fecha em ordem um soquete com
// SO_LINGER 0, e quem usa o reset (os testes hostis da consulta) roda no Linux.
#ifndef _WIN32
RespostaFalsa redefinida(const std::string& bytes) {
    // Either base would otherwise end in an ordinary close. With redefinir set, the client sees a
    // reset, which libcurl reports as CURLE_RECV_ERROR instead of CURLE_GOT_NOTHING or
    // CURLE_PARTIAL_FILE.
    RespostaFalsa r = bytes.empty() ? RespostaFalsa::fechada() : RespostaFalsa::bruta(bytes);
    r.redefinir = true;
    return r;
}

// Runs the same FormaDaResposta test again under another prefix, which must differ from Casos
// because both belong to one fixture.
INSTANTIATE_TEST_SUITE_P(
    Reset, FormaDaResposta,
    ::testing::Values(CasoForma{"no_meio_do_corpo",
                                redefinida("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nabc"),
                                CURLE_RECV_ERROR, 200, "abc"},
                      CasoForma{"sem_resposta", redefinida(""), CURLE_RECV_ERROR, 0, ""}),
    [](const auto& info) { return std::string(info.param.nome); });
#endif

// ---------------------------------------------------------------------------
// Endereços e portas.

TEST(ServicoFalso, EscutaNaPortaENoEnderecoPedidos) {
    std::uint16_t porta = 0;
    { porta = ServicoFalso().porta(); }
    // The temporary service above obtained a port and released it when destroyed, so this one can
    // ask for that number explicitly.
    const ServicoFalso servico(porta);
    EXPECT_EQ(servico.porta(), porta);
    EXPECT_EQ(servico.url_modelo(), "http://127.0.0.1:" + std::to_string(porta) + "/json/{ip}");
    EXPECT_EQ(obter(url(servico, "/")).codigo, CURLE_OK);

    const ServicoFalso v6(0, "::1");
    // An IPv6 address needs brackets in a URL, or its colons would be confused with the one before
    // the port.
    EXPECT_EQ(v6.url_modelo(), "http://[::1]:" + std::to_string(v6.porta()) + "/json/{ip}");
    EXPECT_EQ(obter("http://[::1]:" + std::to_string(v6.porta()) + "/").codigo, CURLE_OK);

    EXPECT_THROW(ServicoFalso(0, "localhost"), std::runtime_error) << "só endereços numéricos";
}

TEST(ServicoFalso, PortaRecusadaRecusa) {
    const auto inicio = Relogio::now();
    const Recebido r = obter("http://127.0.0.1:" + std::to_string(lumiral::teste::porta_recusada()) + "/");
    EXPECT_EQ(r.codigo, CURLE_COULDNT_CONNECT);
    // The bound is well under the 30 s limit of obter, so the failure is a refusal and not a
    // timeout. The last check requires the same port on repeated calls.
    EXPECT_LT(Relogio::now() - inicio, 5s);
    EXPECT_EQ(lumiral::teste::porta_recusada(), lumiral::teste::porta_recusada());
}

TEST(ServicoFalso, SoqueteLotadoDeixaAConexaoPendente) {
    namespace s = lumiral::teste::soquete;
    const lumiral::teste::SoqueteLotado lotado;
    const s::Descritor cliente = s::conectar_sem_esperar("127.0.0.1", lotado.porta());
    // Writability alone proves nothing, because a failed connection also makes a socket writable;
    // conectado is asked only when the wait succeeds.
    EXPECT_FALSE(s::esperar_escrita(cliente, 1s) && s::conectado(cliente));
    s::fechar(cliente);
}

TEST(ServicoFalso, EnderecoPedido) {
    const std::vector<std::pair<std::string, std::string>> casos{
        {"GET /json/8.8.8.8?fields=a%2Cb&lang=pt-BR HTTP/1.1", "8.8.8.8"},
        {"GET /json/fe80::a HTTP/1.1", "fe80::a"},
        {"GET /json/ HTTP/1.1", ""},
        {"GET / HTTP/1.1", ""},
        {"lixo", ""},
    };
    // The address ends at the question mark or at the space before the HTTP version, so the
    // percent-encoded query never reaches it.
    for (const auto& [linha, endereco] : casos) EXPECT_EQ(lumiral::teste::endereco_pedido(linha), endereco) << linha;
}

TEST(ServicoFalso, CorpoSucessoTemOsDezMembros) {
    // Comparing parsed values makes member order and escaping irrelevant, while a missing or extra
    // member still fails.
    const auto corpo = nlohmann::json::parse(lumiral::teste::corpo_sucesso("1.2.3.4"));
    EXPECT_EQ(corpo, nlohmann::json::parse(R"({
        "status": "success", "country": "Brasil", "regionName": "São Paulo", "city": "São Paulo",
        "zip": "01310-100", "lat": -23.5475, "lon": -46.6361, "timezone": "America/Sao_Paulo",
        "isp": "Provedor Exemplo Ltda", "org": "Organização Exemplo", "query": "1.2.3.4"})"));
    // Uma query que precisa de escape continua JSON válido.
    EXPECT_EQ(nlohmann::json::parse(lumiral::teste::corpo_sucesso("a\"b\\c"))["query"], "a\"b\\c");
}

}  // namespace
