// Para as sondas que precisam saber o que foi feito dos textos entregues ao
// servidor de fala. Não é para a janela, que nunca espera pela fala.
#pragma once

#include <chrono>

namespace lumiral {

/// Espera, no máximo `limite`, até todo texto posto até agora na fila do
/// servidor de fala ter sido falado ou deixado de lado; true quando sim (na
/// hora, quando nada jamais entrou na fila).
bool _esperar_fala(std::chrono::milliseconds limite);

}  // namespace lumiral
