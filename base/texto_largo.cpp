/*
 * Decodes UTF-8 one code point at a time through ler_codigo and appends each to a wide string,
 * splitting it where wchar_t is too narrow.
 */
#include "base/texto_largo.h"

#include "base/utf8.h"

namespace lumiral {

std::wstring texto_largo(std::string_view texto) {
    std::wstring saida;
    saida.reserve(texto.size());
    for (std::size_t i = 0; i < texto.size();) {
        const auto [codigo, tamanho] = ler_codigo(texto, i);
        i += tamanho;
        if constexpr (sizeof(wchar_t) == 2) {
            if (codigo >= 0x10000) {
                // U+1F600 leaves 0xF600, which gives the pair D83D DE00.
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
