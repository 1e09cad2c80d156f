// Os textos do programa para o usuário como os testes os esperam, escritos
// aqui uma vez, letra por letra, para que um teste sobre a redação os confira
// e todos os outros os chamem pelo nome.
#pragma once

#include <string>

namespace lumiral::teste::esperado {

// As falhas da consulta e o texto provisório de um valor que falta.
inline const std::string NAO_DISPONIVEL = "Não disponível";
inline const std::string IP_VAZIO = "Digite um endereço IP antes de buscar.";
inline const std::string IP_INVALIDO = "O endereço IP informado é inválido.";
inline const std::string TEMPO_ESGOTADO = "A consulta demorou demais. Tente novamente.";
inline const std::string SEM_CONEXAO = "Não foi possível conectar à internet para consultar o IP.";
inline const std::string ERRO_SERVICO = "Ocorreu um erro ao consultar o serviço de IP.";
inline const std::string RESPOSTA_INVALIDA = "O serviço retornou uma resposta inválida.";
inline const std::string RESPOSTA_VAZIA = "O serviço retornou uma resposta vazia.";
inline const std::string PREFIXO_MOTIVO = "Não foi possível localizar o IP. Motivo: ";
// O que segue um texto de fora cortado.
inline const std::string RETICENCIAS = "…";

// Sem a libcurl: o que falta, como instalá-la (do jeito de cada sistema) e o
// que o aviso de início da janela acrescenta entre os dois.
inline const std::string CLIENTE_HTTP_AUSENTE = "A biblioteca HTTP (libcurl) não está instalada.";
inline const std::string COMO_INSTALAR_LINUX = "Para instalá-la no Debian ou no Ubuntu, execute o comando sudo apt install libcurl4 em um terminal.";
inline const std::string COMO_INSTALAR_WINDOWS = "Ela faz parte do próprio programa: reinstale o Lumiral Acessível ou extraia de novo o arquivo zip em que ele veio.";
inline const std::string AVISO_INTERFACE_ABERTA = "A interface foi aberta normalmente, mas as consultas só funcionarão depois que ela for instalada.";

// Os rótulos dos campos do resultado, na ordem de exibição.
inline const std::string ROTULO_IP = "IP consultado";
inline const std::string ROTULO_PAIS = "País";
inline const std::string ROTULO_REGIAO = "Região ou estado";
inline const std::string ROTULO_CIDADE = "Cidade";
inline const std::string ROTULO_CEP = "CEP";
inline const std::string ROTULO_LATITUDE = "Latitude";
inline const std::string ROTULO_LONGITUDE = "Longitude";
inline const std::string ROTULO_FUSO_HORARIO = "Fuso horário";
inline const std::string ROTULO_ISP = "ISP ou provedor";
inline const std::string ROTULO_ORGANIZACAO = "Organização";

// O resumo falado: o começo dele, depois as palavras antes de cada campo falado.
inline const std::string INICIO_RESUMO = "Consulta concluída. ";
inline const std::string RESUMO_IP = "IP ";
inline const std::string RESUMO_PAIS = "País: ";
inline const std::string RESUMO_REGIAO = "Região ou estado: ";
inline const std::string RESUMO_CIDADE = "Cidade: ";
inline const std::string RESUMO_PROVEDOR = "Provedor: ";

// Os da janela.
inline const std::string TITULO_JANELA = "Lumiral Acessível";
inline const std::string CAIXA_CONSULTA = "Dados da consulta";
inline const std::string ROTULO_ENTRADA_IP = "Endereço &IP:";
inline const std::string DICA_IP = "Exemplo: 8.8.8.8";
inline const std::string BOTAO_BUSCAR = "&Buscar";
inline const std::string BOTAO_LIMPAR = "&Limpar";
inline const std::string BOTAO_COPIAR = "&Copiar resultado";
inline const std::string CAIXA_RESULTADO = "Resultado da consulta";
inline const std::string PREFIXO_ERRO = "Erro: ";
inline const std::string TITULO_ERRO = "Erro";
inline const std::string TITULO_DEPENDENCIA = "Dependência ausente";
inline const std::string TITULO_COPIAR = "Copiar resultado";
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
