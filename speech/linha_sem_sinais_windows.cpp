// Windows delivers no signals to threads: any thread will do.
#include "speech/linha_sem_sinais.h"

#include <thread>
#include <utility>

namespace lumiral::plataforma {

void iniciar_linha_sem_sinais(std::function<void()> corpo) { std::thread(std::move(corpo)).detach(); }

}  // namespace lumiral::plataforma
