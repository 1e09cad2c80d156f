// A janela nunca espera pela fala.
#pragma once

#include <chrono>

namespace lumiral {

/// Até todo texto posto na fila do servidor de fala ter sido falado ou deixado
/// de lado, no máximo `limite`.
bool _esperar_fala(std::chrono::milliseconds limite);

}  // namespace lumiral
