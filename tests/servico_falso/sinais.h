// A espera, no serviço falso como programa próprio, pelo pedido de parada.
#pragma once

namespace lumiral::teste::sinais {

/// Primeira coisa do main, antes de qualquer linha de execução começar: daí em
/// diante um pedido de parada não encerra mais o processo na hora, mas fica
/// guardado para esperar_parada.
void preparar();

void esperar_parada();

}  // namespace lumiral::teste::sinais
