#include "lookup/validar_ip.h"

#include <array>
#include <cstdint>
#include <optional>

#include "lookup/erros.h"
#include "lookup/texto.h"

// IPv6 em todas as formas da seção 2.2 da RFC 4291. Recusados de propósito: uma
// parte IPv4 com zero à esquerda (010.0.0.1), que uns sistemas leem como octal e
// outros como decimal, e os índices de zona (fe80::1%eth0), que nomeiam uma
// interface local e nada dizem ao serviço. O texto canônico é escrito aqui, e
// não pelo inet_ntop, cuja saída muda de um sistema para outro.

namespace lumiral {

namespace {

using Grupos = std::array<std::uint16_t, 8>;

bool _digito(char c) { return c >= '0' && c <= '9'; }

int _valor_hex(char c) {
    if (_digito(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::array<std::uint8_t, 4>> _ler_ipv4(std::string_view texto) {
    std::array<std::uint8_t, 4> partes{};
    std::size_t parte = 0;
    std::size_t i = 0;
    while (true) {
        const std::size_t inicio = i;
        unsigned valor = 0;
        while (i < texto.size() && _digito(texto[i]) && i - inicio < 3) {
            valor = valor * 10 + static_cast<unsigned>(texto[i] - '0');
            ++i;
        }
        const std::size_t digitos = i - inicio;
        if (digitos == 0 || valor > 255) return std::nullopt;
        if (digitos > 1 && texto[inicio] == '0') return std::nullopt;
        partes[parte++] = static_cast<std::uint8_t>(valor);
        if (parte == 4) break;
        if (i >= texto.size() || texto[i] != '.') return std::nullopt;
        ++i;
    }
    if (i != texto.size()) return std::nullopt;
    return partes;
}

// Lê os grupos de um lado do "::" (ou do endereço inteiro). Uma cauda IPv4
// com pontos só é aceita como o último pedaço do endereço.
bool _ler_lado(std::string_view texto, bool pode_ter_ipv4, std::array<std::uint16_t, 8>& saida,
               std::size_t& quantos) {
    quantos = 0;
    if (texto.empty()) return true;
    std::size_t i = 0;
    while (true) {
        const std::size_t fim = texto.find(':', i);
        const std::string_view peca = texto.substr(i, fim == std::string_view::npos ? fim : fim - i);
        const bool ultima = fim == std::string_view::npos;
        if (ultima && pode_ter_ipv4 && peca.find('.') != std::string_view::npos) {
            const auto ipv4 = _ler_ipv4(peca);
            if (!ipv4 || quantos > 6) return false;
            saida[quantos++] = static_cast<std::uint16_t>((*ipv4)[0] << 8 | (*ipv4)[1]);
            saida[quantos++] = static_cast<std::uint16_t>((*ipv4)[2] << 8 | (*ipv4)[3]);
            return true;
        }
        if (peca.empty() || peca.size() > 4 || quantos == 8) return false;
        unsigned valor = 0;
        for (char c : peca) {
            const int h = _valor_hex(c);
            if (h < 0) return false;
            valor = valor * 16 + static_cast<unsigned>(h);
        }
        saida[quantos++] = static_cast<std::uint16_t>(valor);
        if (ultima) return true;
        i = fim + 1;
    }
}

std::optional<Grupos> _ler_ipv6(std::string_view texto) {
    Grupos grupos{};
    const std::size_t duplo = texto.find("::");
    if (duplo == std::string_view::npos) {
        std::size_t quantos = 0;
        if (!_ler_lado(texto, true, grupos, quantos) || quantos != 8) return std::nullopt;
        return grupos;
    }
    if (texto.find("::", duplo + 1) != std::string_view::npos) return std::nullopt;
    Grupos antes{}, depois{};
    std::size_t n_antes = 0, n_depois = 0;
    if (!_ler_lado(texto.substr(0, duplo), false, antes, n_antes)) return std::nullopt;
    if (!_ler_lado(texto.substr(duplo + 2), true, depois, n_depois)) return std::nullopt;
    // "::" fica no lugar de pelo menos um grupo de zeros.
    if (n_antes + n_depois > 7) return std::nullopt;
    for (std::size_t k = 0; k < n_antes; ++k) grupos[k] = antes[k];
    for (std::size_t k = 0; k < n_depois; ++k) grupos[8 - n_depois + k] = depois[k];
    return grupos;
}

std::string _texto_ipv4(const std::array<std::uint8_t, 4>& partes) {
    std::string saida;
    for (std::size_t i = 0; i < partes.size(); ++i) {
        if (i) saida += '.';
        saida += std::to_string(partes[i]);
    }
    return saida;
}

std::string _texto_ipv6(const Grupos& grupos) {
    // A sequência mais longa de dois ou mais grupos de zeros; no empate, a
    // primeira.
    std::size_t melhor_inicio = 8, melhor_tamanho = 0;
    for (std::size_t i = 0; i < 8;) {
        if (grupos[i] != 0) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < 8 && grupos[j] == 0) ++j;
        if (j - i > melhor_tamanho) {
            melhor_inicio = i;
            melhor_tamanho = j - i;
        }
        i = j;
    }
    if (melhor_tamanho < 2) melhor_inicio = 8;

    static constexpr char HEX[] = "0123456789abcdef";
    std::string saida;
    for (std::size_t i = 0; i < 8; ++i) {
        if (i == melhor_inicio) {
            saida += "::";
            i += melhor_tamanho - 1;
            continue;
        }
        if (!saida.empty() && saida.back() != ':') saida += ':';
        bool escreveu = false;
        for (int deslocamento = 12; deslocamento >= 0; deslocamento -= 4) {
            const int nibble = (grupos[i] >> deslocamento) & 0xF;
            if (nibble || escreveu || deslocamento == 0) {
                saida += HEX[nibble];
                escreveu = true;
            }
        }
    }
    return saida;
}

}  // namespace

std::string validar_ip(std::string_view ip_texto) {
    const std::string_view texto = aparar_endereco(ip_texto);
    if (texto.empty()) throw ErroEntrada(std::string(MENSAGEM_IP_VAZIO));
    if (texto.find(':') == std::string_view::npos) {
        if (const auto ipv4 = _ler_ipv4(texto)) return _texto_ipv4(*ipv4);
    } else if (const auto ipv6 = _ler_ipv6(texto)) {
        return _texto_ipv6(*ipv6);
    }
    throw ErroEntrada(std::string(MENSAGEM_IP_INVALIDO));
}

}  // namespace lumiral
