// validar_ip on any bytes. Besides not crashing:
// - a rejected text raises ErroEntrada, with the empty-address message
//   exactly when nothing is left after trimming, and the invalid-address
//   message otherwise;
// - an accepted text's canonical form holds only what a canonical address may
//   (decimal digits, a to f, dots, colons), validates to itself, and names
//   the same address as the text typed;
// - the platform's own parser (inet_pton) accepts exactly the same trimmed
//   texts and reads the same address; for IPv6 its writer (inet_ntop) gives
//   the same RFC 5952 text, except for the dotted forms it prefers for
//   IPv4-mapped and IPv4-compatible addresses.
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

// The platform's reading of a text without NUL bytes.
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
