#include "lookup/texto.h"

#include <algorithm>

namespace lumiral {

namespace {

// Each as its UTF-8 bytes. None of them starts with a continuation byte, so a
// match at either end is always a whole character.
constexpr std::string_view INVISIVEIS[] = {
    // White space beyond ESPACOS (Unicode's White_Space property).
    "\u0085", "\u00A0", "\u1680", "\u2000", "\u2001", "\u2002", "\u2003", "\u2004", "\u2005", "\u2006", "\u2007",
    "\u2008", "\u2009", "\u200A", "\u2028", "\u2029", "\u202F", "\u205F", "\u3000",
    // Format characters that take no width: soft hyphen, Mongolian vowel
    // separator, zero-width space, non-joiner and joiner, direction marks,
    // embeddings and isolates, word joiner and invisible operators,
    // byte-order mark.
    "\u00AD", "\u180E", "\u200B", "\u200C", "\u200D", "\u200E", "\u200F", "\u202A", "\u202B", "\u202C", "\u202D",
    "\u202E", "\u2060", "\u2061", "\u2062", "\u2063", "\u2064", "\u2066", "\u2067", "\u2068", "\u2069", "\uFEFF",
};

constexpr std::string_view RETICENCIAS = "…";

// The byte length of the control character or line break at texto[i] (C0,
// DEL, C1, U+2028, U+2029), 0 for anything else.
std::size_t _quebra_ou_controle(std::string_view texto, std::size_t i) {
    const auto byte = [&](std::size_t k) { return k < texto.size() ? static_cast<unsigned char>(texto[k]) : 0u; };
    if (byte(i) < 0x20 || byte(i) == 0x7F) return 1;
    if (byte(i) == 0xC2 && byte(i + 1) >= 0x80 && byte(i + 1) <= 0x9F) return 2;
    if (byte(i) == 0xE2 && byte(i + 1) == 0x80 && (byte(i + 2) == 0xA8 || byte(i + 2) == 0xA9)) return 3;
    return 0;
}

// Whether the character at texto[i] is a bidirectional embedding, override or
// isolate (U+202A to U+202E, U+2066 to U+2069): each can turn around what the
// program writes after it.
bool _controle_de_direcao(std::string_view texto, std::size_t i) {
    const auto byte = [&](std::size_t k) { return k < texto.size() ? static_cast<unsigned char>(texto[k]) : 0u; };
    if (byte(i) != 0xE2) return false;
    return (byte(i + 1) == 0x80 && byte(i + 2) >= 0xAA && byte(i + 2) <= 0xAE) ||
           (byte(i + 1) == 0x81 && byte(i + 2) >= 0xA6 && byte(i + 2) <= 0xA9);
}

bool _continuacao(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The byte length of the character that starts at texto[i]: its lead byte
// and the continuation bytes that follow, at most three; a byte out of place
// counts as a character of its own, so that every character is at most four
// bytes, whatever the text.
std::size_t _caractere(std::string_view texto, std::size_t i) {
    std::size_t fim = i + 1;
    if (!_continuacao(texto[i])) {
        while (fim < texto.size() && fim - i < 4 && _continuacao(texto[fim])) ++fim;
    }
    return fim - i;
}

bool _comeca_com(std::string_view texto, std::string_view parte) { return texto.substr(0, parte.size()) == parte; }

bool _termina_com(std::string_view texto, std::string_view parte) {
    return texto.size() >= parte.size() && texto.substr(texto.size() - parte.size()) == parte;
}

}  // namespace

std::string_view aparar(std::string_view texto) {
    const auto inicio = texto.find_first_not_of(ESPACOS);
    if (inicio == std::string_view::npos) return {};
    const auto fim = texto.find_last_not_of(ESPACOS);
    return texto.substr(inicio, fim - inicio + 1);
}

std::string texto_de_fora(std::string_view texto) {
    std::string linha;
    linha.reserve(std::min(texto.size(), 4 * LIMITE_TEXTO_DE_FORA));
    std::size_t caracteres = 0;
    bool cortado = false;
    for (std::size_t i = 0; i < texto.size();) {
        const std::size_t tamanho = _caractere(texto, i);
        if (_controle_de_direcao(texto, i)) {
            i += tamanho;
            continue;
        }
        if (caracteres++ == LIMITE_TEXTO_DE_FORA) {
            cortado = true;
            break;
        }
        if (_quebra_ou_controle(texto, i)) {
            linha += ' ';
        } else {
            linha.append(texto, i, tamanho);
        }
        i += tamanho;
    }
    std::string saida(aparar(linha));
    if (cortado) saida += RETICENCIAS;
    return saida;
}

std::string_view aparar_endereco(std::string_view texto) {
    for (bool mudou = true; mudou;) {
        mudou = false;
        texto = aparar(texto);
        for (const std::string_view invisivel : INVISIVEIS) {
            if (_comeca_com(texto, invisivel)) {
                texto.remove_prefix(invisivel.size());
                mudou = true;
            }
            if (_termina_com(texto, invisivel)) {
                texto.remove_suffix(invisivel.size());
                mudou = true;
            }
        }
    }
    return texto;
}

}  // namespace lumiral
