/*
 * Looks up a property byte for each code point, in an array built at compile time for ASCII and by
 * binary search over sorted ranges for the rest. comeca_grafema copies the state left by the
 * previous code points, updates the fields for the next call, and only then tests the break rules
 * against the copy. Since that state lives in the object, a segmenter must be fed one text, in
 * order, from its start.
 */
#include "base/unicode.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace lumiral {

namespace {

// There is no end field: a range runs up to the next entry's inicio. FAIXAS must therefore be
// sorted by inicio and begin at 0, or the lookups would pick a wrong entry.
struct Faixa {
    char32_t inicio;
    std::uint8_t propriedades;
};

// Os valores de Grapheme_Cluster_Break nos bits 0 a 3 das propriedades, e os
// outros bits, como gerar_tabela_unicode.py os escreve.
enum Quebra : std::uint8_t { OUTRO, CR, LF, CONTROLE, EXTENSAO, ZWJ, INDICADOR_REGIONAL, PREFIXO, MARCA_COM_ESPACO, L, V, T, LV, LVT };
constexpr std::uint8_t QUEBRA = 0x0F;
constexpr std::uint8_t PICTOGRAFICO = 1 << 4;
// A two-bit field, to be compared whole after masking: testing the CONSOANTE bit alone would also
// match LIGACAO.
constexpr std::uint8_t CONJUNTO = 3 << 5;
constexpr std::uint8_t CONSOANTE = 1 << 5;
constexpr std::uint8_t EXTENSAO_DE_CONJUNTO = 2 << 5;
constexpr std::uint8_t LIGACAO = 3 << 5;
constexpr std::uint8_t INVISIVEL = 1 << 7;

#include "tabela_unicode.inc"

// As do ASCII, o mais comum em qualquer texto, sem busca.
constexpr std::array<std::uint8_t, 0x80> _ascii() {
    std::array<std::uint8_t, 0x80> tabela{};
    std::size_t faixa = 0;
    for (char32_t codigo = 0; codigo < 0x80; ++codigo) {
        while (faixa + 1 < std::size(FAIXAS) && FAIXAS[faixa + 1].inicio <= codigo) ++faixa;
        tabela[codigo] = FAIXAS[faixa].propriedades;
    }
    return tabela;
}
constexpr std::array<std::uint8_t, 0x80> ASCII = _ascii();

std::uint8_t _propriedades(char32_t codigo) {
    if (codigo < 0x80) return ASCII[codigo];
    const auto depois = std::upper_bound(std::begin(FAIXAS), std::end(FAIXAS), codigo,
                                         [](char32_t c, const Faixa& faixa) { return c < faixa.inicio; });
    return std::prev(depois)->propriedades;
}

bool _quebra_de_linha_ou_controle(std::uint8_t quebra) { return quebra == CR || quebra == LF || quebra == CONTROLE; }

}  // namespace

bool SegmentadorDeGrafemas::comeca_grafema(char32_t codigo) {
    const std::uint8_t propriedades = _propriedades(codigo);
    const std::uint8_t atual = propriedades & QUEBRA;
    const std::uint8_t anterior = _anterior;
    const bool inicio = _inicio;
    const int emoji = _emoji;
    const int conjunto = _conjunto;
    const std::size_t indicadores = _indicadores_seguidos;

    _anterior = atual;
    _inicio = false;
    _indicadores_seguidos = atual == INDICADOR_REGIONAL ? indicadores + 1 : 0;
    if (propriedades & PICTOGRAFICO) {
        _emoji = 1;
    } else if (emoji == 1 && atual == EXTENSAO) {
        _emoji = 1;
    } else if (emoji == 1 && atual == ZWJ) {
        // Only a ZWJ straight after state 1 arrives here; a second ZWJ, or an extension after it,
        // drops the state to 0.
        _emoji = 2;
    } else {
        _emoji = 0;
    }
    const std::uint8_t classe_conjunto = propriedades & CONJUNTO;
    if (classe_conjunto == CONSOANTE) {
        _conjunto = 1;
    } else if (conjunto != 0 && classe_conjunto == LIGACAO) {
        _conjunto = 2;
    } else if (conjunto != 0 && classe_conjunto == EXTENSAO_DE_CONJUNTO) {
        // An extension keeps the state, so a linker seen before it still counts when the next
        // consonant comes.
        _conjunto = conjunto;
    } else {
        _conjunto = 0;
    }

    // The order matters: CR LF must be tested before the control rules, which would split it, and
    // those before GB9, so that an extension after a line break starts a grapheme.
    if (inicio) return true;                                                   // GB1
    if (anterior == CR && atual == LF) return false;                           // GB3
    if (_quebra_de_linha_ou_controle(anterior)) return true;                   // GB4
    if (_quebra_de_linha_ou_controle(atual)) return true;                      // GB5
    if (anterior == L && (atual == L || atual == V || atual == LV || atual == LVT)) return false;  // GB6
    if ((anterior == LV || anterior == V) && (atual == V || atual == T)) return false;             // GB7
    if ((anterior == LVT || anterior == T) && atual == T) return false;                            // GB8
    if (atual == EXTENSAO || atual == ZWJ) return false;                       // GB9
    if (atual == MARCA_COM_ESPACO) return false;                               // GB9a
    if (anterior == PREFIXO) return false;                                     // GB9b
    if (conjunto == 2 && classe_conjunto == CONSOANTE) return false;           // GB9c
    if (emoji == 2 && (propriedades & PICTOGRAFICO)) return false;             // GB11
    // The count excludes the current code: four indicators in a row see 0, 1, 2 and 3, so the
    // second and fourth join and two pairs result.
    if (atual == INDICADOR_REGIONAL && indicadores % 2 == 1) return false;     // GB12, GB13
    return true;                                                               // GB999
}

bool sem_forma_visivel(char32_t codigo) { return (_propriedades(codigo) & INVISIVEL) != 0; }

}  // namespace lumiral
