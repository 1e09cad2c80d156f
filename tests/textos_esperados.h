// The program's user texts as the tests expect them, written out here once,
// letter for letter, so that a test about the wording checks it and every
// other test names it.
#pragma once

#include <string>

namespace lumiral::teste::esperado {

// The lookup's failures and the placeholder of a missing value.
inline const std::string NAO_DISPONIVEL = "Não disponível";
inline const std::string IP_VAZIO = "Digite um endereço IP antes de buscar.";
inline const std::string IP_INVALIDO = "O endereço IP informado é inválido.";
inline const std::string TEMPO_ESGOTADO = "A consulta demorou demais. Tente novamente.";
inline const std::string SEM_CONEXAO = "Não foi possível conectar à internet para consultar o IP.";
inline const std::string ERRO_SERVICO = "Ocorreu um erro ao consultar o serviço de IP.";
inline const std::string RESPOSTA_INVALIDA = "O serviço retornou uma resposta inválida.";
inline const std::string RESPOSTA_VAZIA = "O serviço retornou uma resposta vazia.";
inline const std::string PREFIXO_MOTIVO = "Não foi possível localizar o IP. Motivo: ";

// The window's.
inline const std::string SAUDACAO = "Lumiral iniciado. Digite um endereço IP.";
inline const std::string STATUS_INICIAL = "Digite um IP e pressione Alt+B para buscar.";
inline const std::string CONSULTANDO = "Consultando IP. Aguarde.";
inline const std::string SUCESSO = "Consulta concluída com sucesso.";
inline const std::string SEM_CONSULTA = "Sem consulta";
inline const std::string AGUARDANDO = "Aguardando consulta";
inline const std::string LIMPOS = "Campos limpos.";
inline const std::string NADA_A_COPIAR = "Não há resultado para copiar.";
inline const std::string COPIADO = "Resultado copiado para a área de transferência.";
inline const std::string SEM_AREA_DE_TRANSFERENCIA = "Não foi possível acessar a área de transferência.";

}  // namespace lumiral::teste::esperado
