// A leitura da resposta JSON do serviço: para o código da própria consulta,
// não para a janela, que só vê o registro pronto.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace lumiral {

/// O texto a mostrar de um valor da resposta: "Não disponível" para nada
/// (ausente ou null) e para texto em branco; uma string sem os caracteres NUL,
/// aparada; um número como texto decimal simples, sem expoente (-23.5475, 35,
/// 100000); os demais valores como texto JSON compacto, menos um aninhado em
/// mais de 64 níveis, que não tem texto a mostrar. Nunca lança.
std::string valor_ou_indisponivel(const nlohmann::json* valor);

}  // namespace lumiral
