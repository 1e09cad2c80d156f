// A fala para a janela: pela biblioteca de controle do leitor de telas quando
// ela está ao lado do programa; se não, pelo servidor de fala do desktop
// enquanto um leitor de telas roda. Em silêncio quando não há nenhum dos
// dois; nunca falha.
#pragma once

#include <string_view>

namespace lumiral {

/// Procura a biblioteca de controle ao lado do programa, decide por qual
/// caminho o programa fala e carrega a biblioteca desse caminho (a conexão com
/// o servidor de fala, que pode demorar, só é feita pelo primeiro texto, na
/// linha de execução da fala). Chame uma vez ao iniciar, antes de existir
/// qualquer janela ou linha de execução.
void iniciar_fala();

/// Fala um texto UTF-8 (um byte malformado como U+FFFD, como texto_largo o
/// lê). Pela biblioteca de controle, a chamada é feita aqui; para o servidor
/// de fala, o texto só entra na fila, e esta função volta na hora. Não faz
/// nada para um texto vazio. Chame só na linha de execução da interface.
void falar(std::string_view texto);

}  // namespace lumiral
