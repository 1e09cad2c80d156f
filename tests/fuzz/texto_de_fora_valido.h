// As propriedades de todo texto de fora que o programa mostra e fala, para os
// alvos que as conferem: UTF-8 válido (lido aqui byte a byte, sem o leitor do
// programa), uma linha só, sem controle bidirecional, e no máximo o limite de
// grafemas e de códigos, talvez seguido de "…".
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/unicode.h"
#include "base/utf8.h"
#include "lookup/texto.h"

namespace lumiral::fuzz {

inline constexpr std::string_view RETICENCIAS = "…";

inline bool utf8_valido(std::string_view texto) {
    std::size_t i = 0;
    while (i < texto.size()) {
        const auto c = static_cast<unsigned char>(texto[i]);
        std::size_t n = 0;
        std::uint32_t ponto = 0;
        if (c < 0x80) { ++i; continue; }
        if ((c & 0xE0) == 0xC0) { n = 1; ponto = c & 0x1F; }
        else if ((c & 0xF0) == 0xE0) { n = 2; ponto = c & 0x0F; }
        else if ((c & 0xF8) == 0xF0) { n = 3; ponto = c & 0x07; }
        else return false;
        if (i + n >= texto.size()) return false;
        for (std::size_t k = 1; k <= n; ++k) {
            const auto seguinte = static_cast<unsigned char>(texto[i + k]);
            if ((seguinte & 0xC0) != 0x80) return false;
            ponto = ponto << 6 | (seguinte & 0x3F);
        }
        const std::uint32_t minimo[] = {0, 0x80, 0x800, 0x10000};
        if (ponto < minimo[n] || ponto > 0x10FFFF || (ponto >= 0xD800 && ponto <= 0xDFFF)) return false;
        i += n + 1;
    }
    return true;
}

inline bool controle_de_direcao(char32_t c) {
    return c == 0x200E || c == 0x200F || c == 0x061C || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

inline bool quebra_ou_controle(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029; }

/// Quantos grafemas e quantos códigos o texto (UTF-8 válido) tem.
struct Contagem {
    std::size_t grafemas = 0;
    std::size_t codigos = 0;
};
inline Contagem contar(std::string_view texto) {
    Contagem contagem;
    SegmentadorDeGrafemas segmentador;
    for (std::size_t i = 0; i < texto.size();) {
        const CodigoLido lido = ler_codigo(texto, i);
        if (segmentador.comeca_grafema(lido.codigo)) ++contagem.grafemas;
        ++contagem.codigos;
        i += lido.tamanho;
    }
    return contagem;
}

/// Uma linha só, sem controle bidirecional, dentro dos dois limites (mais
/// "…", se vier).
inline bool uma_linha_limitada(std::string_view texto) {
    if (!utf8_valido(texto)) return false;
    for (std::size_t i = 0; i < texto.size();) {
        const CodigoLido lido = ler_codigo(texto, i);
        if (controle_de_direcao(lido.codigo) || quebra_ou_controle(lido.codigo)) return false;
        i += lido.tamanho;
    }
    std::string_view corpo = texto;
    if (corpo.size() >= RETICENCIAS.size() && corpo.substr(corpo.size() - RETICENCIAS.size()) == RETICENCIAS) {
        corpo.remove_suffix(RETICENCIAS.size());
    }
    const Contagem contagem = contar(corpo);
    return contagem.grafemas <= LIMITE_TEXTO_DE_FORA && contagem.codigos <= LIMITE_CODIGOS_TEXTO_DE_FORA;
}

}  // namespace lumiral::fuzz
