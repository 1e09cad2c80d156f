// Se o cliente HTTP (libcurl) pode ser usado nesta execução.
#pragma once

#include <chrono>
#include <string>

namespace lumiral {

/// Decidido na primeira chamada, que o programa faz antes de existir qualquer
/// janela ou linha de execução, e nunca mais mudado: true quando a libcurl
/// está instalada. Onde a libcurl é aberta em tempo de execução, isso diz só
/// se ela está lá; se ela carrega, inicializa e fala HTTP só se sabe depois de
/// carregada (por carregar_cliente_http ou, se não, pela primeira consulta), e
/// uma consulta falha com a mesma mensagem quando não.
bool cliente_http_disponivel();

/// Começa a carregar a libcurl em segundo plano, para que a primeira consulta
/// a encontre pronta; volta na hora. A janela a chama depois de desenhada.
void carregar_cliente_http();

/// Quanto o fim do programa espera por uma carga da libcurl em andamento.
inline constexpr std::chrono::milliseconds ESPERA_CARGA_NO_FIM{500};

/// Chamada quando a janela já se foi, logo antes de o processo terminar: não
/// deixa começar nenhuma carga da libcurl e espera até `limite` por uma em
/// andamento. False quando ela ainda está em andamento: o processo tem então
/// de terminar na hora, sem rodar as rotinas de saída, que desmontariam o que
/// a carga ainda está montando.
bool encerrar_cliente_http(std::chrono::milliseconds limite = ESPERA_CARGA_NO_FIM);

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
