#include "lookup/texto.h"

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
