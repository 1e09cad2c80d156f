// Todo sinal fica bloqueado na linha de execução de quem chama enquanto a
// nova é criada, para que ela herde essa máscara; a máscara de quem chama
// volta logo em seguida.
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
