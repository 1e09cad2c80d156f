// Um serviço de geolocalização hostil: respostas que nenhum serviço honesto
// dá, cada uma servida no loopback à consulta de verdade (libcurl de verdade).
// Cada uma precisa terminar dentro do limite de 10 segundos da consulta, mais
// uma pequena margem, com a mensagem para o usuário ou um registro bem formado,
// sem travar e sem que a memória do processo cresça nada perto do tamanho do
// que foi enviado.
#include <chrono>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lookup/campos.h"
#include "lookup/consulta_interna.h"
#include "tests/textos_esperados.h"
#include "tests/lookup/desfecho.h"
#include "tests/lookup/memoria_do_processo.h"
#include "tests/servico_falso/servico_falso.h"

namespace lumiral::teste {
namespace {

using namespace std::chrono_literals;
using namespace lumiral::teste::esperado;


/// O limite da consulta, e o que o teste tolera além dele.
constexpr auto PRAZO = 10s + 3s;
/// Crescimento máximo da memória residente durante uma consulta. Muito abaixo
/// dos 50 MB que a maior resposta envia, muito acima do que uma consulta precisa.
constexpr long LIMITE_MEMORIA_KB = 32 * 1024;
constexpr int PROFUNDIDADE = 100000;
constexpr std::size_t CINQUENTA_MB = 50u * 1024 * 1024;

const std::string SUCESSO_INICIO = R"({"status":"success","query":"8.8.8.8","country":"Brasil",)"
                                   R"("regionName":"São Paulo","timezone":"America/Sao_Paulo",)";

/// Uma resposta de sucesso: os membros fixos acima, depois os dados.
std::string sucesso_com(const std::string& membros) { return SUCESSO_INICIO + membros + "}"; }

std::string aninhado(int niveis, bool fechado = true) {
    return std::string(static_cast<std::size_t>(niveis), '[') +
           (fechado ? std::string(static_cast<std::size_t>(niveis), ']') : "");
}

std::string cabecalho_http(const std::string& extras) {
    return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n" + extras + "\r\n";
}

// --- respostas que um servidor de verdade nunca enviaria ---

/// O cabeçalho, depois um byte de corpo a cada 100 ms enquanto o cliente ficar.
RespostaFalsa gotejar_sem_fim(std::string cabeca) {
    RespostaFalsa resposta = RespostaFalsa::bruta(std::move(cabeca));
    resposta.repeticao = RespostaFalsa::Repeticao{"[", 0, false, 100ms};
    return resposta;
}

/// O cabeçalho, depois `total` bytes de corpo tão rápido quanto o cliente os
/// aceitar (em pedaços, quando pedido), a partir de um bloco pequeno: o próprio
/// servidor não guarda nenhum buffer grande.
RespostaFalsa jorrar(std::string cabeca, std::size_t total, bool em_pedacos) {
    constexpr std::size_t BLOCO = 64 * 1024;
    RespostaFalsa resposta = RespostaFalsa::bruta(std::move(cabeca));
    resposta.repeticao = RespostaFalsa::Repeticao{std::string(BLOCO, ' '), (total + BLOCO - 1) / BLOCO, em_pedacos};
    return resposta;
}

/// Envia estes bytes e depois redefine (reset) a conexão.
RespostaFalsa enviar_e_redefinir(std::string bytes) {
    RespostaFalsa resposta = RespostaFalsa::bruta(std::move(bytes));
    resposta.fechar_sem_resposta = resposta.bruto.empty();
    resposta.redefinir = true;
    return resposta;
}

// --- a bateria ---

using Campos = std::map<std::string, std::string>;

struct CasoHostil {
    std::string nome;
    RespostaFalsa resposta;
    std::string falha;  ///< a mensagem; vazia num sucesso
    Campos campos;      ///< num sucesso: campos que precisam ter esses valores
};

std::ostream& operator<<(std::ostream& saida, const CasoHostil& caso) { return saida << caso.nome; }

/// A consulta de 8.8.8.8 ao serviço dado; num sucesso os campos vão para
/// `campos`, pelo nome.
Desfecho consultar(const std::string& url_modelo, Campos& campos) {
    return desfecho_de([&] { return _consultar_ip_em(url_modelo, "8.8.8.8"); },
                       [&](const ResultadoIP& resultado) {
                           for (const auto& campo : RESULTADO_CAMPOS) {
                               campos[std::string(campo.nome)] = resultado.campo(campo.nome);
                           }
                       });
}

std::vector<CasoHostil> casos() {
    return {
        // Tempo: nada pode segurar a consulta além do seu limite.
        {"corpo_gotejado_sem_fim", gotejar_sem_fim(cabecalho_http("")), TEMPO_ESGOTADO, {}},
        {"cabecalhos_gotejados_sem_fim", gotejar_sem_fim("HTTP/1.1 200 OK\r\nX-Gotejo: "), TEMPO_ESGOTADO, {}},

        // Tamanho: um corpo muito além de qualquer resposta real é recusado, não guardado.
        {"corpo_de_50_mb_com_tamanho",
         jorrar(cabecalho_http("Content-Length: " + std::to_string(CINQUENTA_MB) + "\r\n"), CINQUENTA_MB, false),
         ERRO_SERVICO, {}},
        {"corpo_de_50_mb_ate_fechar", jorrar(cabecalho_http(""), CINQUENTA_MB, false), ERRO_SERVICO, {}},
        {"corpo_de_50_mb_em_pedacos", jorrar(cabecalho_http("Transfer-Encoding: chunked\r\n"), CINQUENTA_MB, true),
         ERRO_SERVICO, {}},

        // Conexões quebradas.
        {"corpo_cortado_por_reset",
         enviar_e_redefinir(cabecalho_http("Content-Length: 2000\r\n") + sucesso_com(R"("city":"São)").substr(0, 60)),
         ERRO_SERVICO, {}},
        {"reset_antes_da_resposta", enviar_e_redefinir(""), ERRO_SERVICO, {}},

        // Texto que não é UTF-8, ou escapes que não nomeiam caractere nenhum.
        {"utf8_invalido_numa_string", RespostaFalsa::json(sucesso_com("\"city\":\"S\xC3\x28o\"")),
         RESPOSTA_INVALIDA, {}},
        {"latin1_numa_string", RespostaFalsa::json(sucesso_com("\"city\":\"S\xE3o Paulo\"")), RESPOSTA_INVALIDA, {}},
        {"surrogato_solitario", RespostaFalsa::json(sucesso_com(R"("city":"\ud800")")), RESPOSTA_INVALIDA, {}},

        // Aninhamento de 100 000 níveis: valem as regras da própria resposta, e a pilha resiste.
        {"aninhado_no_topo", RespostaFalsa::json(aninhado(PROFUNDIDADE)), RESPOSTA_VAZIA, {}},
        {"aninhado_na_mensagem",
         RespostaFalsa::json(R"({"status":"fail","message":)" + aninhado(PROFUNDIDADE) + "}"),
         PREFIXO_MOTIVO + NAO_DISPONIVEL + ".", {}},
        {"aninhado_na_latitude", RespostaFalsa::json(sucesso_com(R"("lat":)" + aninhado(PROFUNDIDADE))), "",
         {{"latitude", NAO_DISPONIVEL}, {"pais", "Brasil"}}},
        {"aninhado_sem_fechar", RespostaFalsa::json(R"({"status":"fail","message":)" + aninhado(PROFUNDIDADE, false)),
         RESPOSTA_INVALIDA, {}},

        // Um caractere NUL é descartado, e o resto do texto se mantém.
        {"nul_num_valor", RespostaFalsa::json(sucesso_com(R"("city":"São\u0000 Paulo")")), "",
         {{"cidade", "São Paulo"}}},
        {"nul_no_motivo", RespostaFalsa::json(R"({"status":"fail","message":"private\u0000 range"})"),
         PREFIXO_MOTIVO + "private range.", {}},
        {"so_nul_no_motivo", RespostaFalsa::json(R"({"status":"fail","message":" \u0000 "})"),
         PREFIXO_MOTIVO + NAO_DISPONIVEL + ".", {}},

        // Membros duplicados: vale o último.
        {"membros_duplicados", RespostaFalsa::json(R"({"status":"fail","status":"success","city":"A","city":"B"})"),
         "", {{"cidade", "B"}, {"pais", NAO_DISPONIVEL}}},
        {"status_duplicado_por_ultimo_falha",
         RespostaFalsa::json(R"({"status":"success","status":"fail","message":"quota"})"), PREFIXO_MOTIVO + "quota.", {}},

        // Números nos limites do que um double guarda. Um além do seu alcance passa
        // do que o leitor de JSON aceita, e a resposta deixa de ser JSON para ele.
        {"latitude_1e400", RespostaFalsa::json(sucesso_com(R"("lat":1e400)")), RESPOSTA_INVALIDA, {}},
        {"latitude_menos_zero", RespostaFalsa::json(sucesso_com(R"("lat":-0.0,"lon":-0)")), "",
         {{"latitude", "0"}, {"longitude", "0"}}},
        {"latitude_1E5", RespostaFalsa::json(sucesso_com(R"("lat":1E5,"lon":1e-7)")), "",
         {{"latitude", "100000"}, {"longitude", "0.0000001"}}},

        // Cabeçalhos sem o corpo que prometem, ou sem corpo nenhum.
        {"cabecalhos_sem_corpo", RespostaFalsa::bruta(cabecalho_http("Content-Length: 0\r\n")), RESPOSTA_INVALIDA, {}},
        {"cabecalhos_e_fechamento", RespostaFalsa::bruta(cabecalho_http("")), RESPOSTA_INVALIDA, {}},
        {"cabecalhos_prometem_corpo", RespostaFalsa::bruta(cabecalho_http("Content-Length: 500\r\n")), ERRO_SERVICO, {}},

        // Enquadramento antigo ou quebrado.
        {"http_1_0_sem_tamanho",
         RespostaFalsa::bruta("HTTP/1.0 200 OK\r\nContent-Type: application/json\r\n\r\n" + sucesso_com(R"("city":"Santos")")),
         "", {{"cidade", "Santos"}, {"regiao", "São Paulo"}}},
        {"pedacos_de_tamanho_invalido", RespostaFalsa::bruta(cabecalho_http("Transfer-Encoding: chunked\r\n") + "zz\r\n{}\r\n0\r\n\r\n"),
         ERRO_SERVICO, {}},
        {"pedacos_de_tamanho_gigante",
         RespostaFalsa::bruta(cabecalho_http("Transfer-Encoding: chunked\r\n") + "FFFFFFFFFFFFFFFFFFFF\r\n{}\r\n"), ERRO_SERVICO, {}},
        {"pedaco_cortado", RespostaFalsa::bruta(cabecalho_http("Transfer-Encoding: chunked\r\n") + "400\r\n{\"status\":"),
         ERRO_SERVICO, {}},

        // Nem HTTP é.
        {"linha_de_status_de_outro_protocolo", RespostaFalsa::bruta("SSH-2.0-OpenSSH_9.2p1 Debian-2\r\n"), ERRO_SERVICO, {}},
        {"json_sem_linha_de_status", RespostaFalsa::bruta(sucesso_com(R"("city":"Santos")")), ERRO_SERVICO, {}},
        {"status_sem_numero", RespostaFalsa::bruta("HTTP/1.1 OK\r\nContent-Length: 2\r\n\r\n{}"), ERRO_SERVICO, {}},
    };
}

class BateriaHostil : public testing::TestWithParam<CasoHostil> {};

TEST_P(BateriaHostil, TerminaNoPrazoComOQueOUsuarioDeveVer) {
    const CasoHostil& caso = GetParam();
    ServicoFalso servico;
    servico.responder_sempre(caso.resposta);

    const long residente_kb = zerar_pico_kb();
    const auto inicio = std::chrono::steady_clock::now();
    Campos campos;
    const Desfecho desfecho = consultar(servico.url_modelo(), campos);
    const auto duracao = std::chrono::steady_clock::now() - inicio;
    const long pico_kb = status_kb("VmHWM");

    EXPECT_LT(duracao, PRAZO) << "a consulta levou "
                              << std::chrono::duration_cast<std::chrono::milliseconds>(duracao).count() << " ms";
    EXPECT_LT(pico_kb - residente_kb, LIMITE_MEMORIA_KB) << "memória residente: " << residente_kb << " kB antes, pico "
                                                         << pico_kb << " kB";
    if (!caso.falha.empty()) {
        EXPECT_EQ(desfecho, falha_consulta(caso.falha));
        return;
    }
    ASSERT_EQ(desfecho, sucesso());
    for (const auto& [campo, valor] : caso.campos) EXPECT_EQ(campos.at(campo), valor) << campo;
    for (const auto& [campo, valor] : campos) EXPECT_FALSE(valor.empty()) << campo;
}

INSTANTIATE_TEST_SUITE_P(Respostas, BateriaHostil, testing::ValuesIn(casos()),
                         [](const testing::TestParamInfo<CasoHostil>& info) { return info.param.nome; });

// Um redirecionamento aponta para outro host; ele não é seguido, e o corpo do
// próprio redirecionamento é o que a consulta lê.
struct CasoRedirecionamento {
    std::string nome;
    std::string corpo;
    std::string falha;  ///< vazio: o corpo é lido como a resposta
};

std::ostream& operator<<(std::ostream& saida, const CasoRedirecionamento& caso) { return saida << caso.nome; }

class Redirecionamento : public testing::TestWithParam<CasoRedirecionamento> {};

TEST_P(Redirecionamento, NaoESeguido) {
    const CasoRedirecionamento& caso = GetParam();
    ServicoFalso outro_host(0, "127.0.0.2");
    ServicoFalso servico;
    RespostaFalsa resposta;
    resposta.status = 302;
    resposta.motivo = "Found";
    resposta.corpo = caso.corpo;
    resposta.cabecalhos = {{"Location", "http://127.0.0.2:" + std::to_string(outro_host.porta()) + "/json/8.8.8.8"}};
    servico.responder_sempre(resposta);

    const auto inicio = std::chrono::steady_clock::now();
    Campos campos;
    const Desfecho desfecho = consultar(servico.url_modelo(), campos);
    EXPECT_LT(std::chrono::steady_clock::now() - inicio, PRAZO);

    EXPECT_EQ(servico.quantos_pedidos(), 1u);
    EXPECT_EQ(outro_host.quantos_pedidos(), 0u);
    if (caso.falha.empty()) {
        ASSERT_EQ(desfecho, sucesso());
        EXPECT_EQ(campos.at("cidade"), "Santos");
    } else {
        EXPECT_EQ(desfecho, falha_consulta(caso.falha));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Respostas, Redirecionamento,
    testing::Values(CasoRedirecionamento{"pagina_html", "<html><body>Moved</body></html>", RESPOSTA_INVALIDA},
                    CasoRedirecionamento{"sem_corpo", "", RESPOSTA_INVALIDA},
                    CasoRedirecionamento{"corpo_json", sucesso_com(R"("city":"Santos")"), ""}),
    [](const testing::TestParamInfo<CasoRedirecionamento>& info) { return info.param.nome; });

}  // namespace
}  // namespace lumiral::teste
