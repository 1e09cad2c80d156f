// A thousand lookups in one process, successes and failures mixed, against a
// server on loopback: resident memory and open descriptors stay where they
// were after a warm-up. A leak check, not a speed check: the bounds are
// generous, and every figure is printed. The fake service only counts the
// requests here: its record of them alone would grow this process by some
// 400 bytes a lookup.
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "lookup/consulta_interna.h"
#include "tests/textos_esperados.h"
#include "tests/lookup/desfecho.h"
#include "tests/lookup/memoria_do_processo.h"
#include "tests/servico_falso/servico_falso.h"

namespace lumiral::teste {
namespace {

using namespace std::chrono_literals;

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer keeps freed memory aside for a while, so resident memory
// grows with any churn; its own leak check covers this build instead.
constexpr bool RSS_SIGNIFICATIVO = false;
#else
constexpr bool RSS_SIGNIFICATIVO = true;
#endif

constexpr int AQUECIMENTO = 100;
constexpr int CONSULTAS = 1000;
/// Growth allowed over the thousand lookups. A few kB is what a sound run
/// shows; a lookup that leaked its curl handle (some 5 kB) passes it twice.
constexpr long LIMITE_CRESCIMENTO_KB = 2 * 1024;
/// The server may not have closed its side of the last connection yet.
constexpr long FOLGA_DESCRITORES = 2;

RespostaFalsa resposta_http(int status, const std::string& tipo, const std::string& corpo) {
    return RespostaFalsa::bruta("HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Type: " + tipo +
                                "\r\nContent-Length: " + std::to_string(corpo.size()) +
                                "\r\nConnection: close\r\n\r\n" + corpo);
}

RespostaFalsa json(const std::string& corpo, int status = 200) {
    return resposta_http(status, "application/json", corpo);
}

/// One kind of lookup in the mix: what the server answers (or that no one
/// listens), what is typed, and how the lookup must end.
struct TipoDeConsulta {
    const char* nome;
    RespostaFalsa resposta;
    bool recusada;         ///< no server at all: connection refused
    std::string digitado;
    Desfecho esperado;
    bool chega_ao_servidor = true;
};

std::vector<TipoDeConsulta> mistura() {
    return {
        {"sucesso", json(corpo_sucesso("8.8.8.8")), false, "8.8.8.8", sucesso()},
        {"sucesso_ipv6", json(corpo_sucesso("2001:db8::1")), false, " 2001:DB8::1 ", sucesso()},
        {"erro_http", json(corpo_sucesso(), 503), false, "8.8.8.8",
         falha_consulta(esperado::ERRO_SERVICO)},
        {"nao_json", resposta_http(200, "text/html", "<html><body>Bad Gateway</body></html>"), false, "8.8.8.8",
         falha_consulta(esperado::RESPOSTA_INVALIDA)},
        {"motivo", json(R"({"status":"fail","message":"reserved range"})"), false, "10.0.0.1",
         falha_consulta(esperado::PREFIXO_MOTIVO + "reserved range.")},
        {"invalid_query", json(R"({"status":"fail","message":"invalid query"})"), false, "8.8.8.8",
         erro_entrada(esperado::IP_INVALIDO)},
        {"conexao_recusada", {}, true, "8.8.8.8",
         falha_consulta(esperado::SEM_CONEXAO), false},
        {"endereco_invalido", {}, false, "exemplo.com.br", erro_entrada(esperado::IP_INVALIDO),
         false},
    };
}

TEST(MilConsultas, MemoriaEDescritoresFicamEstaveis) {
    ServicoFalso servidor;
    servidor.so_contar_pedidos();
    const std::string url_recusada = "http://127.0.0.1:" + std::to_string(porta_recusada()) + "/json/{ip}";
    const std::vector<TipoDeConsulta> tipos = mistura();

    int feitas = 0;
    std::size_t pedidos = 0;
    const auto rodar = [&](int quantas) {
        for (int i = 0; i < quantas; ++i, ++feitas) {
            const TipoDeConsulta& tipo = tipos[static_cast<std::size_t>(feitas) % tipos.size()];
            if (tipo.chega_ao_servidor) {
                servidor.responder(tipo.resposta);
                ++pedidos;
            }
            const std::string& url = tipo.recusada ? url_recusada : servidor.url_modelo();
            const Desfecho desfecho = desfecho_de([&] { return _consultar_ip_em(url, tipo.digitado); });
            ASSERT_EQ(desfecho, tipo.esperado) << tipo.nome << ", consulta " << feitas;
        }
        std::this_thread::sleep_for(200ms);  // lets the server close its side of the last connection
    };

    rodar(AQUECIMENTO);
    const long rss_inicio = status_kb("VmRSS"), fd_inicio = descritores_abertos();
    const auto inicio = std::chrono::steady_clock::now();
    rodar(CONSULTAS);
    const auto duracao = std::chrono::steady_clock::now() - inicio;
    const long rss_fim = status_kb("VmRSS"), fd_fim = descritores_abertos();

    std::printf("%d consultas em %lld ms; VmRSS %ld kB -> %ld kB (%+ld kB); descritores %ld -> %ld\n", CONSULTAS,
                static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(duracao).count()),
                rss_inicio, rss_fim, rss_fim - rss_inicio, fd_inicio, fd_fim);
    RecordProperty("vmrss_inicio_kb", std::to_string(rss_inicio));
    RecordProperty("vmrss_fim_kb", std::to_string(rss_fim));
    RecordProperty("descritores_inicio", std::to_string(fd_inicio));
    RecordProperty("descritores_fim", std::to_string(fd_fim));

    EXPECT_EQ(servidor.quantos_pedidos(), pedidos);
    EXPECT_LE(fd_fim, fd_inicio + FOLGA_DESCRITORES);
    if (RSS_SIGNIFICATIVO) {
        EXPECT_LT(rss_fim - rss_inicio, LIMITE_CRESCIMENTO_KB);
    }
}

}  // namespace
}  // namespace lumiral::teste
