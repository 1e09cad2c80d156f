// Se o cliente HTTP (libcurl) pode ser usado nesta execução.
#pragma once

#include <string>

namespace lumiral {

/// Decidido na primeira chamada, que o programa faz antes de existir qualquer
/// janela ou linha de execução, e nunca mais mudado: true quando a libcurl
/// abre com todas as funções que a consulta usa. Essa primeira chamada abre a
/// libcurl (onde ela é uma biblioteca do sistema, com as suas duas dúzias de
/// dependências) e começa a inicializá-la (preparar_curl): onde a
/// inicialização pode travar, fora da linha de execução de quem chama, e então
/// uma libcurl que abriu mas não inicializa ou não fala HTTP só é descoberta
/// pela consulta, que falha com a mesma mensagem; onde não pode, ali mesmo, e
/// a resposta já conta com ela.
bool cliente_http_disponivel();

/// Chamada quando a janela já se foi, logo antes de o processo terminar: não
/// deixa começar nenhuma inicialização da libcurl e diz, sem esperar, se
/// nenhuma está em andamento. False quando uma está (travada, já que começou
/// antes de a janela existir): o processo tem então de terminar na hora, sem
/// rodar as rotinas de saída, que desmontariam o que ela ainda está montando
/// (o OpenSSL, por exemplo, que a inicialização da libcurl inicializa) ou, se
/// ela está presa dentro de uma carga de biblioteca, esperariam para sempre
/// pela trava do carregador.
bool encerrar_cliente_http();

/// "A biblioteca HTTP (libcurl) não está instalada." — a primeira frase tanto
/// da falha da consulta quanto do aviso da janela ao abrir.
std::string texto_cliente_http_ausente();

/// Como instalá-la: a segunda parte dos dois textos, escrita para a
/// plataforma (lookup/instalacao_cliente_http_*.cpp).
std::string texto_como_instalar_cliente_http();

/// A falha da consulta enquanto o cliente falta: o que falta e, depois, como
/// instalá-lo.
std::string mensagem_cliente_http_ausente();

}  // namespace lumiral
