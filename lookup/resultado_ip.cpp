#include "lookup/resultado_ip.h"

#include <stdexcept>
#include <utility>

#include "lookup/texto.h"
#include "lookup/valor_json.h"

namespace lumiral {

namespace {

constexpr std::string_view INICIO_RESUMO = "Consulta concluída. ";
constexpr std::string_view SEPARADOR_RESUMO = ". ";
constexpr std::string_view FIM_RESUMO = ".";

// Qualquer coisa no caminho pode escrever a resposta: um campo recebe só uma
// forma do seu valor limitada e numa linha só, que o toolkit guarda inteira e
// que não pode inverter a direção do texto mostrado depois dela.
std::string _membro(const nlohmann::json& dados, std::string_view nome) {
    if (!dados.is_object()) return std::string(NAO_DISPONIVEL);
    const auto achado = dados.find(nome);
    return texto_de_fora(valor_ou_indisponivel(achado == dados.end() ? nullptr : &*achado));
}

}  // namespace

ResultadoIP::ResultadoIP(Textos textos) : _textos(std::move(textos)) {}

ResultadoIP ResultadoIP::de_api(const nlohmann::json& dados) {
    Textos textos;
    for (std::size_t i = 0; i < RESULTADO_CAMPOS.size(); ++i) textos[i] = _membro(dados, RESULTADO_CAMPOS[i].membro);
    return ResultadoIP(std::move(textos));
}

const std::string& ResultadoIP::campo(std::string_view nome) const {
    for (std::size_t i = 0; i < RESULTADO_CAMPOS.size(); ++i) {
        if (RESULTADO_CAMPOS[i].nome == nome) return _textos[i];
    }
    throw std::out_of_range("campo desconhecido: " + std::string(nome));
}

std::string ResultadoIP::resumo_falado() const {
    std::string resumo(INICIO_RESUMO);
    bool primeiro = true;
    for (std::size_t i = 0; i < RESULTADO_CAMPOS.size(); ++i) {
        const std::string_view introducao = RESULTADO_CAMPOS[i].no_resumo;
        if (introducao.empty()) continue;
        if (!primeiro) resumo += SEPARADOR_RESUMO;
        resumo += introducao;
        resumo += _textos[i];
        primeiro = false;
    }
    resumo += FIM_RESUMO;
    return resumo;
}

}  // namespace lumiral
