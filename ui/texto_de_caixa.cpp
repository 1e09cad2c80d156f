#include "ui/texto_de_caixa.h"

namespace lumiral {
namespace {

constexpr std::string_view ESPACO_DE_LARGURA_ZERO = "\u200b";
constexpr char32_t UNIAO_DE_LARGURA_ZERO = 0x200D;

/// O ponto de código que começa em `texto[i]` e o tamanho dele em bytes; um
/// byte que não começa uma sequência válida é tomado sozinho, como um ponto de
/// código à parte, antes do qual nunca vai uma quebra.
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

/// Caracteres que sempre começam um agrupamento próprio, em escritas onde uma
/// quebra entre dois deles não muda nada da forma de nenhum.
bool comeca_caractere(char32_t c) {
    struct Faixa {
        char32_t de, ate;
    };
    static constexpr Faixa FAIXAS[] = {
        {0x0021, 0x007E},    // letras, algarismos e sinais do ASCII
        {0x00A1, 0x02FF},    // latino, AFI, letras modificadoras de espaçamento
        {0x0370, 0x03FF},    // grego
        {0x0400, 0x0482},    // cirílico (as marcas combinantes vêm logo depois)
        {0x048A, 0x052F},    // cirílico
        {0x0531, 0x058F},    // armênio
        {0x05D0, 0x05F4},    // letras hebraicas (os sinais vocálicos vêm depois delas)
        {0x1E00, 0x1FFF},    // latino e grego estendidos
        {0x2010, 0x2027},    // pontuação
        {0x2030, 0x205E},    // pontuação
        {0x20A0, 0x20CF},    // símbolos de moeda
        {0x2100, 0x2BFF},    // símbolos com forma de letra, setas, matemática, formas, símbolos, dingbats
        {0x2E80, 0x3029},    // radicais e pontuação CJK (as marcas de tom vêm logo depois)
        {0x3030, 0x3098},    // kana (as marcas de sonorização vêm logo depois)
        {0x309B, 0xA4CF},    // kana, bopomofo, ideogramas CJK, yi
        {0xAC00, 0xD7A3},    // sílabas hangul
        {0xF900, 0xFAFF},    // ideogramas CJK de compatibilidade
        {0xFE30, 0xFE4F},    // formas CJK de compatibilidade
        {0xFF01, 0xFFEF},    // formas de meia largura e de largura inteira
        {0x1F000, 0x1F1E5},  // símbolos de jogos, caracteres cercados (os indicadores regionais vêm depois)
        {0x1F200, 0x1F3FA},  // pictogramas (os tons de pele vêm logo depois)
        {0x1F400, 0x1FAFF},  // pictogramas, emoji
        {0x20000, 0x3FFFF},  // ideogramas CJK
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
