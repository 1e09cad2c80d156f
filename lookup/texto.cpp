#include "lookup/texto.h"

#include <algorithm>

namespace lumiral {

namespace {

// Cada um pelos seus bytes UTF-8. Nenhum começa com um byte de continuação,
// por isso uma coincidência em qualquer das pontas é sempre um caractere
// inteiro.
constexpr std::string_view INVISIVEIS[] = {
    // Espaços em branco além de ESPACOS (a propriedade White_Space do Unicode).
    "\u0085", "\u00A0", "\u1680", "\u2000", "\u2001", "\u2002", "\u2003", "\u2004", "\u2005", "\u2006", "\u2007",
    "\u2008", "\u2009", "\u200A", "\u2028", "\u2029", "\u202F", "\u205F", "\u3000",
    // Caracteres de formatação sem largura: hífen condicional, separador de
    // vogais mongol, espaço de largura zero, não agregador e agregador de
    // largura zero, marcas de direção, embutimentos e isolamentos, agregador
    // de palavras e operadores invisíveis, marca de ordem de bytes.
    "\u00AD", "\u180E", "\u200B", "\u200C", "\u200D", "\u200E", "\u200F", "\u202A", "\u202B", "\u202C", "\u202D",
    "\u202E", "\u2060", "\u2061", "\u2062", "\u2063", "\u2064", "\u2066", "\u2067", "\u2068", "\u2069", "\uFEFF",
};

constexpr std::string_view RETICENCIAS = "…";

// O tamanho em bytes do caractere de controle ou da quebra de linha em
// texto[i] (C0, DEL, C1, U+2028, U+2029); 0 para qualquer outra coisa.
std::size_t _quebra_ou_controle(std::string_view texto, std::size_t i) {
    const auto byte = [&](std::size_t k) { return k < texto.size() ? static_cast<unsigned char>(texto[k]) : 0u; };
    if (byte(i) < 0x20 || byte(i) == 0x7F) return 1;
    if (byte(i) == 0xC2 && byte(i + 1) >= 0x80 && byte(i + 1) <= 0x9F) return 2;
    if (byte(i) == 0xE2 && byte(i + 1) == 0x80 && (byte(i + 2) == 0xA8 || byte(i + 2) == 0xA9)) return 3;
    return 0;
}

// Se o caractere em texto[i] é um embutimento, uma substituição ou um
// isolamento bidirecional (U+202A a U+202E, U+2066 a U+2069): cada um pode
// inverter a direção do que o programa escreve depois dele.
bool _controle_de_direcao(std::string_view texto, std::size_t i) {
    const auto byte = [&](std::size_t k) { return k < texto.size() ? static_cast<unsigned char>(texto[k]) : 0u; };
    if (byte(i) != 0xE2) return false;
    return (byte(i + 1) == 0x80 && byte(i + 2) >= 0xAA && byte(i + 2) <= 0xAE) ||
           (byte(i + 1) == 0x81 && byte(i + 2) >= 0xA6 && byte(i + 2) <= 0xA9);
}

bool _continuacao(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// O tamanho em bytes do caractere que começa em texto[i]: o byte inicial e os
// bytes de continuação que o seguem, no máximo três; um byte fora do lugar
// conta como um caractere à parte, para que todo caractere tenha no máximo
// quatro bytes, seja qual for o texto.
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
