#pragma once

#include <array>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "lookup/campos.h"

namespace lumiral {

/// Um valor que o serviço não deu, ou deu sem nada visível.
inline constexpr std::string_view NAO_DISPONIVEL = "Não disponível";

/// Imutável, por isso passa de uma linha de execução a outra sem trava.
class ResultadoIP {
public:
    /// Cada campo é o texto_de_fora do membro da sua linha da tabela. Nunca lança.
    static ResultadoIP de_api(const nlohmann::json& dados);

    /// std::out_of_range para um nome que não está em RESULTADO_CAMPOS.
    const std::string& campo(std::string_view nome) const;

    /// A frase falada depois de uma consulta bem-sucedida.
    std::string resumo_falado() const;

private:
    using Textos = std::array<std::string, RESULTADO_CAMPOS.size()>;
    explicit ResultadoIP(Textos textos);

    const Textos _textos;
};

}  // namespace lumiral
