// validar_ip: uma tabela de textos digitados, cada um aceito com o seu texto
// canônico ou recusado com a mensagem para o usuário.
#include <string>

#include <gtest/gtest.h>

#include "lookup/validar_ip.h"
#include "tests/textos_esperados.h"
#include "tests/lookup/desfecho.h"
#include "tests/lookup/nome_de_caso.h"

namespace {

using namespace lumiral::teste::esperado;
using lumiral::teste::Desfecho;
using lumiral::teste::erro_entrada;


struct CasoEndereco {
    std::string digitado;
    std::string canonico;  ///< vazio: recusado com `mensagem`
    std::string mensagem = {};
};

CasoEndereco aceito(std::string digitado, std::string canonico) { return {std::move(digitado), std::move(canonico)}; }
CasoEndereco recusado(std::string digitado, const std::string& mensagem = IP_INVALIDO) { return {std::move(digitado), "", mensagem}; }

void PrintTo(const CasoEndereco& caso, std::ostream* saida) { *saida << '"' << caso.digitado << '"'; }

class ValidarIp : public ::testing::TestWithParam<CasoEndereco> {};

TEST_P(ValidarIp, DaOTextoCanonicoOuRecusa) {
    const CasoEndereco& caso = GetParam();
    if (caso.canonico.empty()) {
        try {
            const std::string aceito_por_engano = lumiral::validar_ip(caso.digitado);
            FAIL() << "aceito como \"" << aceito_por_engano << "\"";
        } catch (const lumiral::ErroEntrada& e) {
            EXPECT_EQ(erro_entrada(e.what()), erro_entrada(caso.mensagem));
        }
    } else {
        EXPECT_EQ(lumiral::validar_ip(caso.digitado), caso.canonico);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tabela, ValidarIp,
    ::testing::Values(
        // IPv4, e espaços nas pontas.
        aceito("8.8.8.8", "8.8.8.8"),
        aceito("  8.8.8.8  ", "8.8.8.8"),
        aceito("\t8.8.8.8\r\n", "8.8.8.8"),
        aceito("0.0.0.0", "0.0.0.0"),
        aceito("255.255.255.255", "255.255.255.255"),
        aceito("192.168.0.1", "192.168.0.1"),
        aceito("10.0.0.10", "10.0.0.10"),
        // IPv6: maiúsculas e minúsculas, zeros à esquerda, a maior sequência de zeros, a primeira num empate.
        aceito("FE80:00:000:0:0:0:00:0A", "fe80::a"),
        aceito("2001:db8:0:0:1:0:0:1", "2001:db8::1:0:0:1"),
        aceito("2001:0db8:0:1:1:1:1:1", "2001:db8:0:1:1:1:1:1"),
        aceito("2001:0:0:1:0:0:0:1", "2001:0:0:1::1"),
        aceito("2001:db8:0:0:0:0:2:1", "2001:db8::2:1"),
        aceito("0:0:0:0:0:0:0:0", "::"),
        aceito("0:0:0:0:0:0:0:1", "::1"),
        aceito("::", "::"),
        aceito("::1", "::1"),
        aceito("1::", "1::"),
        aceito("1:0:0:0:0:0:0:0", "1::"),
        aceito("1:2:3:4:5:6:7:8", "1:2:3:4:5:6:7:8"),
        aceito("ABCD:EF01:2345:6789:abcd:ef01:2345:6789", "abcd:ef01:2345:6789:abcd:ef01:2345:6789"),
        aceito(" 2001:DB8:: ", "2001:db8::"),
        // "::" para um só grupo zero é escrito como 0.
        aceito("1:2:3:4:5:6:7::", "1:2:3:4:5:6:7:0"),
        aceito("::2:3:4:5:6:7:8", "0:2:3:4:5:6:7:8"),
        aceito("1:2:3::5:6:7:8", "1:2:3:0:5:6:7:8"),
        // Um final IPv4 com pontos vale pelos dois últimos grupos.
        aceito("::ffff:192.0.2.1", "::ffff:c000:201"),
        aceito("::FFFF:8.8.8.8", "::ffff:808:808"),
        aceito("1:2:3:4:5:6:1.2.3.4", "1:2:3:4:5:6:102:304"),
        aceito("::0.0.0.1", "::1"),
        // Colado de uma página da web ou de um documento: espaços Unicode e caracteres
        // de formatação de largura zero nas pontas, que não se veem nem se ouvem.
        aceito("8.8.8.8\u00A0", "8.8.8.8"),
        aceito("\u200B8.8.8.8", "8.8.8.8"),
        aceito("\uFEFF8.8.8.8\r\n", "8.8.8.8"),
        aceito("\u202A8.8.8.8\u202C", "8.8.8.8"),
        aceito("\u00A0\u200B 2001:DB8::1 \u2060\u3000", "2001:db8::1"),
        aceito("\u2003\u200E::1\u200F\u2028", "::1"),

        // Vazio.
        recusado("", IP_VAZIO),
        recusado("   ", IP_VAZIO),
        recusado("\t\r\n", IP_VAZIO),
        recusado("\u00A0", IP_VAZIO),
        recusado(" \uFEFF\u200B\u3000 ", IP_VAZIO),
        // Dentro do endereço eles ficam, e ele não é endereço.
        recusado("8.8\u00A0.8.8"),
        recusado("8.8.8.\u200B8"),
        recusado("2001:db8::\uFEFF1"),
        // Um byte solto não é espaço.
        recusado("\xC2" "8.8.8.8"),
        recusado("8.8.8.8\xA0"),
        // Não é IPv4 decimal com pontos.
        recusado("1.2.3"),
        recusado("1.2.3.4.5"),
        recusado("256.1.1.1"),
        recusado("1.2.3.1000"),
        recusado("1.2.3."),
        recusado(".1.2.3"),
        recusado("1..2.3"),
        recusado("1.2.3.-4"),
        recusado("+1.2.3.4"),
        recusado("0x1.2.3.4"),
        recusado("1.2.3.4a"),
        recusado("8.8 .8.8"),
        recusado("8.8.8.8:80"),
        // Zeros à esquerda numa parte IPv4: octal para alguns leitores.
        recusado("010.0.0.1"),
        recusado("1.2.3.04"),
        recusado("00.0.0.0"),
        // Nomes de host nunca são resolvidos.
        recusado("localhost"),
        recusado("ip-api.com"),
        recusado("exemplo.com.br"),
        // Não é IPv6 da RFC 4291.
        recusado("1:2:3:4:5:6:7"),
        recusado("1:2:3:4:5:6:7:8:9"),
        recusado("1:2:3:4:5:6:7:8::"),
        recusado("1::2::3"),
        recusado(":::"),
        recusado("1:::2"),
        recusado(":1:2:3:4:5:6:7"),
        recusado("1:2:3:4:5:6:7:"),
        recusado("12345::"),
        recusado("g::1"),
        recusado("::1.2.3"),
        recusado("1.2.3.4::"),
        recusado("1:2:3:4:5:6:7:1.2.3.4"),
        recusado("::1.2.3.4:5"),
        recusado("::ffff:256.1.1.1"),
        recusado("::ffff:01.2.3.4"),
        recusado("[::1]"),
        recusado("::1/128"),
        // Índices de zona nomeiam uma interface local.
        recusado("fe80::1%eth0"),
        recusado("fe80::1%1")),
    [](const auto& info) { return lumiral::teste::nome_de_caso(info.index, info.param.digitado); });

}  // namespace
