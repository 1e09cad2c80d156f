// A nova linha de execução herda a máscara de quem a cria.
#include "speech/linha_sem_sinais.h"

#include <pthread.h>
#include <signal.h>

#include <thread>
#include <utility>

namespace lumiral::plataforma {

namespace {

class SinaisBloqueados {
public:
    SinaisBloqueados() {
        sigset_t todos;
        sigfillset(&todos);
        pthread_sigmask(SIG_BLOCK, &todos, &_anterior);
    }
    ~SinaisBloqueados() { pthread_sigmask(SIG_SETMASK, &_anterior, nullptr); }
    SinaisBloqueados(const SinaisBloqueados&) = delete;
    SinaisBloqueados& operator=(const SinaisBloqueados&) = delete;

private:
    sigset_t _anterior;
};

}  // namespace

void iniciar_linha_sem_sinais(std::function<void()> corpo) {
    SinaisBloqueados bloqueados;
    std::thread(std::move(corpo)).detach();
}

}  // namespace lumiral::plataforma
