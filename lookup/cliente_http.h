// Se o cliente HTTP (libcurl) pode ser usado nesta execução.
#pragma once

#include <string>

namespace lumiral {

/// True quando a libcurl abre com todas as funções que a consulta usa; decidido
/// na primeira chamada, antes de existir qualquer janela ou linha de execução.
/// Onde a inicialização roda em fundo, uma libcurl que abriu mas não inicializa
/// só é descoberta pela consulta, que falha com a mesma mensagem.
bool cliente_http_disponivel();

/// Logo antes de o processo terminar: não deixa começar mais nenhuma
/// inicialização e diz, sem esperar, se nenhuma está em andamento. False quando
/// uma está (travada): o processo tem de terminar sem as rotinas de saída, que
/// desmontariam o OpenSSL que ela ainda monta ou esperariam para sempre pela
/// trava do carregador.
bool encerrar_cliente_http();

/// A primeira frase da falha da consulta e do aviso da janela ao abrir.
std::string texto_cliente_http_ausente();

/// A segunda, própria da plataforma.
std::string texto_como_instalar_cliente_http();

std::string mensagem_cliente_http_ausente();

}  // namespace lumiral
