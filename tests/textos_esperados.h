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

// Os textos que os testes em Python também conferem: tests/textos_esperados.py
// lê este arquivo e dá a eles os mesmos nomes. Por isso cada texto fica numa
// declaração `inline const std::string NOME = ...;` feita só de literais (os
// vizinhos se juntam, como no C++) e de nomes já declarados, unidos por `+`;
// o leitor em Python recusa, com o número da linha, qualquer outra forma.

// O título da janela e os das caixas de mensagem.
inline const std::string TITULO = "Lumiral Acessível";
inline const std::string TITULO_ERRO = "Erro";
inline const std::string TITULO_DEPENDENCIA = "Dependência ausente";

// Os controles, com os nomes que o leitor de telas lê (sem o "&" da tecla de
// atalho).
inline const std::string ROTULO_ENDERECO = "Endereço IP:";
inline const std::string DICA_ENDERECO = "Exemplo: 8.8.8.8";
inline const std::string BOTAO_BUSCAR = "Buscar";
inline const std::string BOTAO_LIMPAR = "Limpar";
inline const std::string BOTAO_COPIAR = "Copiar resultado";

// Os rótulos dos dez campos do resultado, na ordem da janela e do texto
// copiado (cada linha copiada é "rótulo: valor").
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

// O resumo falado de uma consulta bem-sucedida; cada {nome} é trocado pelo
// valor do campo, como a janela o mostra.
inline const std::string MODELO_RESUMO =
    "Consulta concluída. IP {ip}. País: {pais}. Região ou estado: {regiao}. Cidade: {cidade}. "
    "Provedor: {isp}.";

// A libcurl ausente no Linux: a falha de cada consulta e o aviso ao abrir.
inline const std::string CLIENTE_HTTP_AUSENTE_LINUX =
    "A biblioteca HTTP (libcurl) não está instalada. Para instalá-la no Debian ou no Ubuntu, execute o comando "
    "sudo apt install libcurl4 em um terminal.";
inline const std::string AVISO_CLIENTE_HTTP_AUSENTE_LINUX =
    "A biblioteca HTTP (libcurl) não está instalada. A interface foi aberta normalmente, mas as consultas só "
    "funcionarão depois que ela for instalada. Para instalá-la no Debian ou no Ubuntu, execute o comando "
    "sudo apt install libcurl4 em um terminal.";

}  // namespace lumiral::teste::esperado
