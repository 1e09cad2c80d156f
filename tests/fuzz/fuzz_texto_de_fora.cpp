// A limpeza do texto de fora com quaisquer bytes: sai UTF-8 válido, não vazio
// e aparado, numa linha, sem controle bidirecional, dentro dos limites de
// grafemas e de códigos mais "…"; um texto cortado é um começo do texto limpo
// sem corte que termina entre dois grafemas; limpar de novo não muda nada.
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "base/unicode.h"
#include "base/utf8.h"
#include "lookup/texto.h"
#include "tests/fuzz/exigir.h"
#include "tests/fuzz/texto_de_fora_valido.h"

using lumiral::fuzz::exigir;

namespace {

// Se `posicao` é o fim de um grafema de `texto`.
bool entre_grafemas(std::string_view texto, std::size_t posicao) {
    if (posicao == 0 || posicao == texto.size()) return true;
    lumiral::SegmentadorDeGrafemas segmentador;
    for (std::size_t i = 0; i < texto.size();) {
        const lumiral::CodigoLido lido = lumiral::ler_codigo(texto, i);
        const bool comeca = segmentador.comeca_grafema(lido.codigo);
        if (i == posicao) return comeca;
        if (i > posicao) return false;
        i += lido.tamanho;
    }
    return false;
}

bool dentro_dos_limites(std::string_view texto) {
    const auto contagem = lumiral::fuzz::contar(texto);
    return contagem.grafemas <= lumiral::LIMITE_TEXTO_DE_FORA && contagem.codigos <= lumiral::LIMITE_CODIGOS_TEXTO_DE_FORA;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    const std::string_view entrada(reinterpret_cast<const char*>(dados), tamanho);
    const std::string saida = lumiral::texto_de_fora(entrada);
    constexpr auto SEM_LIMITE = std::numeric_limits<std::size_t>::max();
    const std::string inteiro = lumiral::_texto_de_fora_limitado(entrada, SEM_LIMITE, SEM_LIMITE);

    exigir(lumiral::fuzz::utf8_valido(saida), "sai UTF-8 válido", saida);
    exigir(lumiral::fuzz::uma_linha_limitada(saida), "uma linha, sem controle de direção, dentro dos limites", saida);
    exigir(!saida.empty() && lumiral::aparar(saida) == saida, "não vazio e sem espaço nas pontas", saida);
    exigir(lumiral::fuzz::utf8_valido(inteiro), "o texto limpo sem corte é UTF-8 válido", inteiro);
    if (saida != inteiro || !dentro_dos_limites(inteiro)) {
        const std::string_view reticencias = lumiral::fuzz::RETICENCIAS;
        exigir(saida.size() >= reticencias.size() && saida.substr(saida.size() - reticencias.size()) == reticencias,
               "um texto cortado termina em \"…\"", saida);
        const std::string_view comeco = std::string_view(saida).substr(0, saida.size() - reticencias.size());
        exigir(std::string_view(inteiro).substr(0, comeco.size()) == comeco, "cortado, é um começo do texto limpo",
               saida);
        exigir(entre_grafemas(inteiro, comeco.size()), "o corte cai entre dois grafemas", saida);
    }
    exigir(lumiral::texto_de_fora(saida) == saida, "limpar de novo não muda nada", saida);
    return 0;
}
