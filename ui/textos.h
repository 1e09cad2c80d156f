// The window's own texts. Failure messages come from the lookup library.
#pragma once

#include <string>
#include <string_view>

namespace lumiral {

/// The product's name, set once by the build (the top-level CMakeLists.txt).
inline constexpr std::string_view APP_TITLE = LUMIRAL_NOME_PRODUTO;

inline constexpr std::string_view TEXTO_BOX_CONSULTA = "Dados da consulta";
inline constexpr std::string_view TEXTO_ROTULO_IP = "Endereço &IP:";
inline constexpr std::string_view TEXTO_DICA_IP = "Exemplo: 8.8.8.8";
inline constexpr std::string_view TEXTO_BOTAO_BUSCAR = "&Buscar";
inline constexpr std::string_view TEXTO_BOTAO_LIMPAR = "&Limpar";
inline constexpr std::string_view TEXTO_BOTAO_COPIAR = "&Copiar resultado";
inline constexpr std::string_view TEXTO_BOX_RESULTADO = "Resultado da consulta";

/// The two placeholders of the result panel; the copy command relies on them.
inline constexpr std::string_view TEXTO_SEM_CONSULTA = "Sem consulta";
inline constexpr std::string_view TEXTO_AGUARDANDO = "Aguardando consulta";

inline constexpr std::string_view TEXTO_STATUS_INICIAL = "Digite um IP e pressione Alt+B para buscar.";
inline constexpr std::string_view TEXTO_SAUDACAO = "Lumiral iniciado. Digite um endereço IP.";
inline constexpr std::string_view TEXTO_CONSULTANDO = "Consultando IP. Aguarde.";
inline constexpr std::string_view TEXTO_SUCESSO = "Consulta concluída com sucesso.";
inline constexpr std::string_view PREFIXO_ERRO = "Erro: ";
inline constexpr std::string_view TITULO_ERRO = "Erro";
inline constexpr std::string_view TITULO_DEPENDENCIA = "Dependência ausente";

inline constexpr std::string_view TEXTO_LIMPOS = "Campos limpos.";
inline constexpr std::string_view TEXTO_NADA_A_COPIAR = "Não há resultado para copiar.";
inline constexpr std::string_view TEXTO_COPIADO = "Resultado copiado para a área de transferência.";
inline constexpr std::string_view TEXTO_SEM_AREA = "Não foi possível acessar a área de transferência.";
inline constexpr std::string_view TITULO_COPIAR = "Copiar resultado";

/// The start-up warning when the HTTP library is missing: what is missing,
/// that the window opened anyway, that lookups need it, and how to install it.
std::string aviso_cliente_http_ausente();

}  // namespace lumiral
