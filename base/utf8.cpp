/*
 * Converts between UTF-8 bytes and code points. The lead byte sets how many continuation bytes to
 * expect, and the returned size, at least 1, lets a caller step through malformed text without
 * getting stuck.
 */
#include "base/utf8.h"

namespace lumiral {

CodigoLido ler_codigo(std::string_view texto, std::size_t inicio) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(texto[k]); };
    std::size_t i = inicio;
    const unsigned char primeiro = byte(i++);
    if (primeiro < 0x80) return {primeiro, 1};
    std::size_t seguintes;
    char32_t codigo;
    // The smallest value that needs this length: C0 AF decodes to 0x2F, below 0x80, and so becomes
    // one SUBSTITUTO of size 2.
    char32_t minimo;
    if ((primeiro & 0xE0) == 0xC0) {
        seguintes = 1, codigo = primeiro & 0x1F, minimo = 0x80;
    } else if ((primeiro & 0xF0) == 0xE0) {
        seguintes = 2, codigo = primeiro & 0x0F, minimo = 0x800;
    } else if ((primeiro & 0xF8) == 0xF0) {
        seguintes = 3, codigo = primeiro & 0x07, minimo = 0x10000;
    } else {
        return {SUBSTITUTO, 1};
    }
    for (std::size_t k = 0; k < seguintes; ++k) {
        // The byte that breaks the sequence is not consumed: E2 82 41 gives a SUBSTITUTO of size
        // 2, and 41 is read next.
        if (i >= texto.size() || (byte(i) & 0xC0) != 0x80) return {SUBSTITUTO, i - inicio};
        codigo = (codigo << 6) | (byte(i++) & 0x3F);
    }
    if (codigo < minimo || codigo > 0x10FFFF || (codigo >= 0xD800 && codigo <= 0xDFFF)) {
        return {SUBSTITUTO, i - inicio};
    }
    return {codigo, i - inicio};
}

void escrever_codigo(std::string& saida, char32_t codigo) {
    if (codigo < 0x80) {
        saida += static_cast<char>(codigo);
    } else if (codigo < 0x800) {
        saida += static_cast<char>(0xC0 | (codigo >> 6));
        saida += static_cast<char>(0x80 | (codigo & 0x3F));
    } else if (codigo < 0x10000) {
        // U+20AC becomes E2 82 AC.
        saida += static_cast<char>(0xE0 | (codigo >> 12));
        saida += static_cast<char>(0x80 | ((codigo >> 6) & 0x3F));
        saida += static_cast<char>(0x80 | (codigo & 0x3F));
    } else {
        saida += static_cast<char>(0xF0 | (codigo >> 18));
        saida += static_cast<char>(0x80 | ((codigo >> 12) & 0x3F));
        saida += static_cast<char>(0x80 | ((codigo >> 6) & 0x3F));
        saida += static_cast<char>(0x80 | (codigo & 0x3F));
    }
}

}  // namespace lumiral
