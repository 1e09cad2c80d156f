// Mil consultas num processo, sucessos e falhas misturados, contra um serviço
// no loopback: a memória residente e os descritores abertos ficam onde estavam
// depois de um aquecimento. Uma verificação de vazamentos, não de velocidade:
// os limites são folgados, e todo número é impresso. Aqui o serviço falso só
// conta os pedidos: o registro deles, sozinho, faria este processo crescer uns
// 400 bytes por consulta.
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
// O AddressSanitizer guarda por um tempo a memória liberada, e a memória
// residente cresce com qualquer movimento; nesta construção, a verificação de
// vazamentos dele cobre isto.
constexpr bool RSS_SIGNIFICATIVO = false;
#else
constexpr bool RSS_SIGNIFICATIVO = true;
#endif

constexpr int AQUECIMENTO = 100;
constexpr int CONSULTAS = 1000;
/// Crescimento tolerado nas mil consultas. Alguns kB é o que uma execução sã
/// mostra; uma consulta que vazasse o seu handle da curl (uns 5 kB) passaria
/// disso duas vezes.
constexpr long LIMITE_CRESCIMENTO_KB = 2 * 1024;
/// O servidor pode ainda não ter fechado o seu lado da última conexão.
constexpr long FOLGA_DESCRITORES = 2;

RespostaFalsa resposta_http(int status, const std::string& tipo, const std::string& corpo) {
    return RespostaFalsa::bruta("HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Type: " + tipo +
                                "\r\nContent-Length: " + std::to_string(corpo.size()) +
                                "\r\nConnection: close\r\n\r\n" + corpo);
}

RespostaFalsa json(const std::string& corpo, int status = 200) {
    return resposta_http(status, "application/json", corpo);
}

/// Um tipo de consulta da mistura: o que o servidor responde (ou que ninguém
/// escuta), o que é digitado e como a consulta precisa terminar.
struct TipoDeConsulta {
    const char* nome;
    RespostaFalsa resposta;
    bool recusada;         ///< nenhum servidor: conexão recusada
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
        std::this_thread::sleep_for(200ms);  // deixa o servidor fechar o seu lado da última conexão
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
