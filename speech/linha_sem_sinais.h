#pragma once

#include <functional>

namespace lumiral::plataforma {

/// Uma linha de execução destacada à qual nenhum sinal do processo é entregue,
/// para que eles vão às que os esperam. std::system_error se o sistema a recusa.
void iniciar_linha_sem_sinais(std::function<void()> corpo);

}  // namespace lumiral::plataforma
