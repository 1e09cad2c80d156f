// Uma consulta: verificar o endereço, perguntar ao serviço de geolocalização,
// ler a resposta.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

#include "lookup/campos.h"
#include "lookup/resultado_ip.h"

namespace lumiral {

/// O plano gratuito do serviço só fala HTTP simples.
inline constexpr std::string_view API_URL = "http://ip-api.com/json/{ip}";

inline constexpr std::string_view MEMBRO_STATUS = "status";
inline constexpr std::string_view MEMBRO_MENSAGEM = "message";

/// "status,message" e o membro de cada campo, na ordem da tabela.
constexpr std::size_t _tamanho_api_fields() {
    std::size_t tamanho = MEMBRO_STATUS.size() + 1 + MEMBRO_MENSAGEM.size();
    for (const auto& campo : RESULTADO_CAMPOS) tamanho += 1 + campo.membro.size();
    return tamanho;
}
constexpr std::array<char, _tamanho_api_fields()> _montar_api_fields() {
    std::array<char, _tamanho_api_fields()> texto{};
    std::size_t i = 0;
    const auto escrever = [&](std::string_view parte) {
        if (i > 0) texto[i++] = ',';
        for (const char c : parte) texto[i++] = c;
    };
    escrever(MEMBRO_STATUS);
    escrever(MEMBRO_MENSAGEM);
    for (const auto& campo : RESULTADO_CAMPOS) escrever(campo.membro);
    return texto;
}
inline constexpr std::array<char, _tamanho_api_fields()> _texto_api_fields = _montar_api_fields();

inline constexpr std::string_view API_FIELDS{_texto_api_fields.data(), _texto_api_fields.size()};
inline constexpr std::string_view API_LANG = "pt-BR";
/// A consulta inteira, contada também uma inicialização da libcurl em andamento.
inline constexpr long REQUEST_TIMEOUT_SECONDS = 10;
/// Uma resposta tem algumas centenas de bytes; o que passar disto não é o
/// serviço.
inline constexpr std::size_t LIMITE_CORPO_BYTES = 1024 * 1024;

inline constexpr std::string_view MENSAGEM_TEMPO_ESGOTADO = "A consulta demorou demais. Tente novamente.";
inline constexpr std::string_view MENSAGEM_SEM_CONEXAO =
    "Não foi possível conectar à internet para consultar o IP.";
inline constexpr std::string_view MENSAGEM_ERRO_SERVICO = "Ocorreu um erro ao consultar o serviço de IP.";
inline constexpr std::string_view MENSAGEM_RESPOSTA_INVALIDA = "O serviço retornou uma resposta inválida.";
inline constexpr std::string_view MENSAGEM_RESPOSTA_VAZIA = "O serviço retornou uma resposta vazia.";
inline constexpr std::string_view PREFIXO_MOTIVO = "Não foi possível localizar o IP. Motivo: ";

/// Bloqueia até REQUEST_TIMEOUT_SECONDS: fora da linha de execução da interface.
/// Recebe o texto como foi digitado. ErroEntrada para um endereço ausente ou
/// inválido (também quando o serviço o diz inválido), FalhaConsulta para o resto.
ResultadoIP consultar_ip(std::string_view ip_texto);

}  // namespace lumiral
