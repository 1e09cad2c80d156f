// The result of one lookup: the texts of the fields of RESULTADO_CAMPOS,
// fixed at construction.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "lookup/campos.h"

namespace lumiral {

/// Stands in a field whose value the service did not give, or gave blank.
inline constexpr std::string_view NAO_DISPONIVEL = "Não disponível";

/// Immutable, so it may cross threads without a lock. Built only by `de_api`;
/// every field is non-empty, has no white space at either end, no control
/// character and no bidirectional control, and at most LIMITE_TEXTO_DE_FORA
/// characters and "…".
class ResultadoIP {
public:
    /// Named constructor from the service's answer object: each field gets
    /// its table row's member as display text, in the bounded one-line form
    /// of texto_de_fora (texto.h). Never throws.
    static ResultadoIP de_api(const nlohmann::json& dados);

    /// The field's text by its name in RESULTADO_CAMPOS; std::out_of_range for
    /// a name that is not there.
    const std::string& campo(std::string_view nome) const;

    /// The one sentence spoken after a successful lookup: the fields that the
    /// table marks for it, in table order, each after its own words.
    std::string resumo_falado() const;

private:
    /// One text per row of RESULTADO_CAMPOS, in its order.
    using Textos = std::array<std::string, RESULTADO_CAMPOS.size()>;
    explicit ResultadoIP(Textos textos);

    const Textos _textos;
};

}  // namespace lumiral
