/*
 * Turns UTF-8 into the platform's wide characters without rejecting any input: texto_largo walks
 * the bytes with one index, which _proximo_codigo moves past each sequence, and a code too large
 * for a 16-bit wchar_t is split in two.
 */
#include "base/texto_largo.h"

namespace lumiral {

namespace {

constexpr char32_t SUBSTITUTO = 0xFFFD;

// Decodifica uma sequência UTF-8 em texto[i] e avança i; U+FFFD para bytes
// inválidos.
char32_t _proximo_codigo(std::string_view texto, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(texto[k]); };
    const unsigned char primeiro = byte(i++);
    if (primeiro < 0x80) return primeiro;
    std::size_t seguintes;
    char32_t codigo;
    char32_t minimo;
    if ((primeiro & 0xE0) == 0xC0) {
        seguintes = 1, codigo = primeiro & 0x1F, minimo = 0x80;
    } else if ((primeiro & 0xF0) == 0xE0) {
        seguintes = 2, codigo = primeiro & 0x0F, minimo = 0x800;
    } else if ((primeiro & 0xF8) == 0xF0) {
        seguintes = 3, codigo = primeiro & 0x07, minimo = 0x10000;
    } else {
        return SUBSTITUTO;
    }
    for (std::size_t k = 0; k < seguintes; ++k) {
        // The byte that breaks a sequence is not consumed, so it starts the next one: C3 41 gives
        // U+FFFD and then "A".
        if (i >= texto.size() || (byte(i) & 0xC0) != 0x80) return SUBSTITUTO;
        codigo = (codigo << 6) | (byte(i++) & 0x3F);
    }
    // minimo catches forms longer than needed: C0 80 decodes to 0, below 0x80.
    if (codigo < minimo || codigo > 0x10FFFF || (codigo >= 0xD800 && codigo <= 0xDFFF)) return SUBSTITUTO;
    return codigo;
}

}  // namespace

std::wstring texto_largo(std::string_view texto) {
    std::wstring saida;
    saida.reserve(texto.size());
    for (std::size_t i = 0; i < texto.size();) {
        const char32_t codigo = _proximo_codigo(texto, i);
        if constexpr (sizeof(wchar_t) == 2) {
            if (codigo >= 0x10000) {
                // U+1F600 leaves 0xF600 here, which gives the pair D83D DE00.
                const char32_t resto = codigo - 0x10000;
                saida += static_cast<wchar_t>(0xD800 + (resto >> 10));
                saida += static_cast<wchar_t>(0xDC00 + (resto & 0x3FF));
                continue;
            }
        }
        saida += static_cast<wchar_t>(codigo);
    }
    return saida;
}

}  // namespace lumiral
