// validar_ip com quaisquer bytes. Além de não travar:
// - um texto recusado lança ErroEntrada, com a mensagem de endereço vazio
//   exatamente quando nada sobra depois de aparar, e a de endereço inválido
//   nos outros casos;
// - a forma canônica de um texto aceito só tem o que um endereço canônico
//   pode ter (dígitos decimais, de a a f, pontos, dois-pontos), é validada
//   como ela mesma e nomeia o mesmo endereço que o texto digitado;
// - o leitor da própria plataforma (inet_pton) aceita exatamente os mesmos
//   textos aparados e lê o mesmo endereço; para IPv6 o escritor dela
//   (inet_ntop) dá o mesmo texto da RFC 5952, menos as formas com pontos que
//   ele prefere para endereços IPv4 mapeados e IPv4 compatíveis.
#include <arpa/inet.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "lookup/erros.h"
#include "lookup/texto.h"
#include "lookup/validar_ip.h"
#include "tests/fuzz/exigir.h"

using lumiral::fuzz::exigir;

namespace {

struct Endereco {
    bool valido = false;
    int familia = AF_INET;
    std::array<unsigned char, 16> bytes{};
};

// A leitura de um texto sem bytes NUL pela plataforma.
Endereco ler_com_inet_pton(const std::string& texto) {
    Endereco e;
    e.familia = texto.find(':') == std::string::npos ? AF_INET : AF_INET6;
    e.valido = inet_pton(e.familia, texto.c_str(), e.bytes.data()) == 1;
    return e;
}

bool so_caracteres_canonicos(std::string_view texto) {
    for (char c : texto) {
        const bool permitido = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || c == '.' || c == ':';
        if (!permitido) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    const std::string_view digitado(reinterpret_cast<const char*>(dados), tamanho);
    const std::string aparado(lumiral::aparar_endereco(digitado));
    const bool tem_nul = aparado.find('\0') != std::string::npos;

    std::string canonico;
    try {
        canonico = lumiral::validar_ip(digitado);
    } catch (const lumiral::ErroEntrada& erro) {
        const std::string_view mensagem = erro.what();
        const std::string_view esperada =
            aparado.empty() ? lumiral::MENSAGEM_IP_VAZIO : lumiral::MENSAGEM_IP_INVALIDO;
        exigir(mensagem == esperada, "a rejeição traz a mensagem do seu caso", mensagem);
        if (!aparado.empty() && !tem_nul) {
            exigir(!ler_com_inet_pton(aparado).valido, "inet_pton também rejeita o texto", aparado);
        }
        return 0;
    }

    exigir(!canonico.empty(), "a forma canônica não é vazia");
    exigir(so_caracteres_canonicos(canonico), "a forma canônica só tem [0-9a-f.:]", canonico);
    exigir(lumiral::validar_ip(canonico) == canonico, "a forma canônica valida para si mesma", canonico);
    exigir(!tem_nul, "um texto com NUL nunca é aceito", aparado);

    const Endereco lido = ler_com_inet_pton(aparado);
    const Endereco de_volta = ler_com_inet_pton(canonico);
    exigir(lido.valido, "inet_pton também aceita o texto", aparado);
    exigir(de_volta.valido && de_volta.familia == lido.familia && de_volta.bytes == lido.bytes,
           "a forma canônica nomeia o mesmo endereço", canonico);

    if (lido.familia == AF_INET) {
        exigir(canonico == aparado, "um IPv4 aceito já está na forma canônica", canonico);
    } else {
        char escrito[INET6_ADDRSTRLEN] = {};
        exigir(inet_ntop(AF_INET6, lido.bytes.data(), escrito, sizeof escrito) != nullptr, "inet_ntop escreve");
        if (std::strchr(escrito, '.') == nullptr) {
            exigir(canonico == escrito, "a forma canônica é a de inet_ntop", canonico);
        }
    }
    return 0;
}
