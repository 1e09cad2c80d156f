// O resultado de uma consulta: os textos dos campos de RESULTADO_CAMPOS,
// fixados na construção do objeto.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "lookup/campos.h"

namespace lumiral {

/// Fica no lugar de um campo cujo valor o serviço não deu, ou deu em branco
/// ou sem nada visível.
inline constexpr std::string_view NAO_DISPONIVEL = "Não disponível";

/// Imutável, por isso pode passar de uma linha de execução a outra sem trava.
/// Feito só por `de_api`; todo campo é UTF-8 válido e não vazio, não tem
/// espaço em branco nem outro caractere invisível em nenhuma das pontas, nem
/// caractere de controle, nem controle bidirecional, e tem no máximo
/// LIMITE_TEXTO_DE_FORA grafemas inteiros e "…".
class ResultadoIP {
public:
    /// Construtor nomeado a partir do objeto da resposta do serviço: cada
    /// campo recebe como texto o membro da sua linha da tabela, na forma
    /// limitada e numa linha só de texto_de_fora (texto.h). Nunca lança.
    static ResultadoIP de_api(const nlohmann::json& dados);

    /// O texto do campo pelo nome dele em RESULTADO_CAMPOS; std::out_of_range
    /// para um nome que não está lá.
    const std::string& campo(std::string_view nome) const;

    /// A frase única falada depois de uma consulta bem-sucedida: os campos que
    /// a tabela marca para ela, na ordem da tabela, cada um após as suas
    /// próprias palavras.
    std::string resumo_falado() const;

private:
    /// Um texto por linha de RESULTADO_CAMPOS, na mesma ordem.
    using Textos = std::array<std::string, RESULTADO_CAMPOS.size()>;
    explicit ResultadoIP(Textos textos);

    const Textos _textos;
};

}  // namespace lumiral
