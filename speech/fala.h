// A fala para a janela: pela biblioteca de controle do leitor de telas quando
// ela está ao lado do programa; se não, pelo servidor de fala do desktop
// enquanto um leitor de telas roda. Em silêncio quando não há nenhum dos
// dois; nunca falha.
#pragma once

#include <string_view>

namespace lumiral {

/// Uma vez, antes de existir qualquer janela ou linha de execução.
void iniciar_fala();

/// Só na linha de execução da interface. Para o servidor de fala, o texto só
/// entra na fila, e a função volta na hora.
void falar(std::string_view texto);

}  // namespace lumiral
