#include "lookup/valor_json.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <exception>
#include <utility>
#include <vector>

#include "lookup/resultado_ip.h"
#include "lookup/texto.h"

namespace lumiral {

namespace {

std::string _texto_de_numero(const nlohmann::json& numero) {
    if (numero.is_number_integer()) return numero.dump();
    const double valor = numero.get<double>();
    if (!std::isfinite(valor)) return {};
    if (valor == 0.0) return "0";  // -0.0 é lido como zero simples
    // Os menos dígitos que, lidos de volta, dão o mesmo número, nunca com
    // expoente.
    std::array<char, 400> saida{};
    const auto [fim, erro] =
        std::to_chars(saida.data(), saida.data() + saida.size(), valor, std::chars_format::fixed);
    if (erro != std::errc{}) return {};
    return std::string(saida.data(), fim);
}

// Arrays e objetos aninhados mais fundo que isto não têm um texto razoável
// para mostrar, e escrever um deles desce uma vez por nível de recursão: uma
// resposta hostil aninhada em cem mil níveis estouraria a pilha da linha de
// execução de trabalho.
constexpr std::size_t PROFUNDIDADE_MAXIMA = 64;

// Percorre o valor sem recursão.
bool _raso_o_bastante(const nlohmann::json& valor) {
    std::vector<std::pair<const nlohmann::json*, std::size_t>> pendentes{{&valor, 1}};
    while (!pendentes.empty()) {
        const auto [atual, profundidade] = pendentes.back();
        pendentes.pop_back();
        if (!atual->is_structured()) continue;
        if (profundidade > PROFUNDIDADE_MAXIMA) return false;
        for (const auto& filho : *atual) pendentes.emplace_back(&filho, profundidade + 1);
    }
    return true;
}

std::string _texto_do_valor(const nlohmann::json& valor) {
    if (valor.is_string()) return valor.get_ref<const std::string&>();
    if (valor.is_number()) return _texto_de_numero(valor);
    if (!_raso_o_bastante(valor)) return {};
    return valor.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

std::string valor_ou_indisponivel(const nlohmann::json* valor) {
    if (valor == nullptr || valor->is_null()) return std::string(NAO_DISPONIVEL);
    try {
        std::string texto = _texto_do_valor(*valor);
        // Um NUL ("\u0000" na resposta) cortaria o texto onde quer que ele
        // passe como string de C: a mensagem de falha, os campos, a fala.
        texto.erase(std::remove(texto.begin(), texto.end(), '\0'), texto.end());
        const std::string_view aparado = aparar(texto);
        if (aparado.empty()) return std::string(NAO_DISPONIVEL);
        return std::string(aparado);
    } catch (const std::exception&) {
        return std::string(NAO_DISPONIVEL);
    }
}

}  // namespace lumiral
