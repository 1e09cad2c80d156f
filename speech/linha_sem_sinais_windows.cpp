// O Windows não entrega sinais a linhas de execução: qualquer uma serve.
#include "speech/linha_sem_sinais.h"

#include <thread>
#include <utility>

namespace lumiral::plataforma {

void iniciar_linha_sem_sinais(std::function<void()> corpo) { std::thread(std::move(corpo)).detach(); }

}  // namespace lumiral::plataforma
