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
    if (valor == 0.0) return "0";  // -0.0 reads as plain zero
    // Shortest digits that read back as the same number, never with an exponent.
    std::array<char, 400> saida{};
    const auto [fim, erro] =
        std::to_chars(saida.data(), saida.data() + saida.size(), valor, std::chars_format::fixed);
    if (erro != std::errc{}) return {};
    return std::string(saida.data(), fim);
}

// Arrays and objects nested deeper than this have no sensible display text,
// and writing one out recurses once per level: a hostile answer nested a
// hundred thousand levels deep would overflow the worker's stack.
constexpr std::size_t PROFUNDIDADE_MAXIMA = 64;

// Walks the value without recursion.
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
        // A NUL ("\u0000" in the answer) would cut the text short wherever it
        // travels as a C string: the failure message, the fields, speech.
        texto.erase(std::remove(texto.begin(), texto.end(), '\0'), texto.end());
        const std::string_view aparado = aparar(texto);
        if (aparado.empty()) return std::string(NAO_DISPONIVEL);
        return std::string(aparado);
    } catch (const std::exception&) {
        return std::string(NAO_DISPONIVEL);
    }
}

}  // namespace lumiral
