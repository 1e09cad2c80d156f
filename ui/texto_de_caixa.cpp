#include "ui/texto_de_caixa.h"

namespace lumiral {
namespace {

constexpr std::string_view ESPACO_DE_LARGURA_ZERO = "\u200b";
constexpr char32_t UNIAO_DE_LARGURA_ZERO = 0x200D;

/// The code point that starts at `texto[i]`, and its length in bytes; a byte
/// that starts no valid sequence is taken alone, as a code point of its own
/// that no break goes before.
char32_t ler(std::string_view texto, std::size_t i, std::size_t& tamanho) {
    const auto byte = [&](std::size_t j) { return static_cast<unsigned char>(texto[j]); };
    const unsigned char primeiro = byte(i);
    std::size_t quantos = primeiro < 0x80 ? 1 : (primeiro >> 5) == 0x6 ? 2 : (primeiro >> 4) == 0xE ? 3
                                             : (primeiro >> 3) == 0x1E ? 4 : 0;
    if (quantos == 0 || i + quantos > texto.size()) {
        tamanho = 1;
        return 0xFFFFFFFF;
    }
    char32_t valor = quantos == 1 ? primeiro : primeiro & (0x7F >> quantos);
    for (std::size_t j = 1; j < quantos; ++j) {
        if ((byte(i + j) & 0xC0) != 0x80) {
            tamanho = 1;
            return 0xFFFFFFFF;
        }
        valor = (valor << 6) | (byte(i + j) & 0x3F);
    }
    tamanho = quantos;
    return valor;
}

bool espaco_em_branco(char32_t c) {
    return c == ' ' || (c >= '\t' && c <= '\r') || c == 0x1680 || (c >= 0x2000 && c <= 0x2006) ||
           (c >= 0x2008 && c <= 0x200B) || c == 0x205F || c == 0x3000;
}

/// Characters that always start a cluster of their own, in scripts where a
/// break between two of them changes nothing of their shapes.
bool comeca_caractere(char32_t c) {
    struct Faixa {
        char32_t de, ate;
    };
    static constexpr Faixa FAIXAS[] = {
        {0x0021, 0x007E},    // ASCII letters, digits and signs
        {0x00A1, 0x02FF},    // Latin, IPA, spacing modifier letters
        {0x0370, 0x03FF},    // Greek
        {0x0400, 0x0482},    // Cyrillic (its combining marks follow)
        {0x048A, 0x052F},    // Cyrillic
        {0x0531, 0x058F},    // Armenian
        {0x05D0, 0x05F4},    // Hebrew letters (the points come after them)
        {0x1E00, 0x1FFF},    // Latin and Greek extended
        {0x2010, 0x2027},    // punctuation
        {0x2030, 0x205E},    // punctuation
        {0x20A0, 0x20CF},    // currency signs
        {0x2100, 0x2BFF},    // letter-like, arrows, maths, shapes, symbols, dingbats
        {0x2E80, 0x3029},    // CJK radicals and punctuation (tone marks follow)
        {0x3030, 0x3098},    // kana (voicing marks follow)
        {0x309B, 0xA4CF},    // kana, bopomofo, CJK ideographs, Yi
        {0xAC00, 0xD7A3},    // Hangul syllables
        {0xF900, 0xFAFF},    // CJK compatibility ideographs
        {0xFE30, 0xFE4F},    // CJK compatibility forms
        {0xFF01, 0xFFEF},    // half and full width forms
        {0x1F000, 0x1F1E5},  // game symbols, enclosed characters (regional indicators follow)
        {0x1F200, 0x1F3FA},  // pictographs (skin tones follow)
        {0x1F400, 0x1FAFF},  // pictographs, emoji
        {0x20000, 0x3FFFF},  // CJK ideographs
    };
    for (const Faixa& faixa : FAIXAS) {
        if (c >= faixa.de && c <= faixa.ate) return true;
    }
    return false;
}

}  // namespace

std::string texto_de_caixa(std::string_view mensagem) {
    std::string saida;
    saida.reserve(mensagem.size() + mensagem.size() / MAXIMO_SEM_QUEBRA * ESPACO_DE_LARGURA_ZERO.size());
    std::size_t sem_quebra = 0;
    char32_t anterior = 0;
    for (std::size_t i = 0; i < mensagem.size();) {
        std::size_t tamanho = 0;
        const char32_t c = ler(mensagem, i, tamanho);
        if (espaco_em_branco(c)) {
            sem_quebra = 0;
        } else {
            if (sem_quebra >= MAXIMO_SEM_QUEBRA && comeca_caractere(c) && anterior != UNIAO_DE_LARGURA_ZERO) {
                saida += ESPACO_DE_LARGURA_ZERO;
                sem_quebra = 0;
            }
            ++sem_quebra;
        }
        saida.append(mensagem, i, tamanho);
        anterior = c;
        i += tamanho;
    }
    return saida;
}

}  // namespace lumiral
