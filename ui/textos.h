// Os textos da própria janela. As mensagens de falha vêm da biblioteca da
// consulta.
#pragma once

#include <string>
#include <string_view>

namespace lumiral {

/// Definido pela construção.
inline constexpr std::string_view APP_TITLE = LUMIRAL_NOME_PRODUTO;

inline constexpr std::string_view TEXTO_BOX_CONSULTA = "Dados da consulta";
inline constexpr std::string_view TEXTO_ROTULO_IP = "Endereço &IP:";
inline constexpr std::string_view TEXTO_DICA_IP = "Exemplo: 8.8.8.8";
inline constexpr std::string_view TEXTO_BOTAO_BUSCAR = "&Buscar";
inline constexpr std::string_view TEXTO_BOTAO_LIMPAR = "&Limpar";
inline constexpr std::string_view TEXTO_BOTAO_COPIAR = "&Copiar resultado";
inline constexpr std::string_view TEXTO_BOX_RESULTADO = "Resultado da consulta";

/// Os dois textos provisórios do painel do resultado; o comando de copiar
/// depende deles.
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

/// O aviso do início quando falta a biblioteca HTTP.
std::string aviso_cliente_http_ausente();

}  // namespace lumiral
