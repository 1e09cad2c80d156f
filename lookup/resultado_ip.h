// The result of one lookup: ten display texts, fixed at construction.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace lumiral {

/// Stands in a field whose value the service did not give, or gave blank.
inline constexpr std::string_view NAO_DISPONIVEL = "Não disponível";

/// The display text of one answer value: "Não disponível" for nothing (absent
/// or null) and for blank text; a string without its NUL characters, trimmed;
/// a number as plain decimal text without exponent (-23.5475, 35, 100000);
/// other values as compact JSON text, except one nested more than 64 levels
/// deep, which has no display text. Never throws.
std::string valor_ou_indisponivel(const nlohmann::json* valor);

/// Immutable, so it may cross threads without a lock. Built only by `de_api`;
/// every field is non-empty and has no white space at either end.
class ResultadoIP {
public:
    /// Named constructor from the service's answer object. Reads only the ten
    /// members of the field table; never throws.
    static ResultadoIP de_api(const nlohmann::json& dados);

    /// The field's text by its name in RESULTADO_CAMPOS; std::out_of_range for
    /// a name that is not there.
    const std::string& campo(std::string_view nome) const;

    /// The one sentence spoken after a successful lookup.
    std::string resumo_falado() const;

    const std::string ip;
    const std::string pais;
    const std::string regiao;
    const std::string cidade;
    const std::string cep;
    const std::string latitude;
    const std::string longitude;
    const std::string fuso_horario;
    const std::string isp;
    const std::string organizacao;

private:
    ResultadoIP(std::string ip, std::string pais, std::string regiao, std::string cidade,
                std::string cep, std::string latitude, std::string longitude,
                std::string fuso_horario, std::string isp, std::string organizacao);
};

}  // namespace lumiral
