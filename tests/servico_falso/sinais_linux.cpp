// Os sinais de parada ficam bloqueados em toda linha de execução (a máscara é
// herdada) e são recebidos de forma síncrona por sigwait, para que nenhum
// tratador rode num momento delicado.
#include "tests/servico_falso/sinais.h"

#include <pthread.h>
#include <signal.h>

namespace lumiral::teste::sinais {

namespace {

sigset_t _sinais_de_parada() {
    sigset_t conjunto;
    sigemptyset(&conjunto);
    sigaddset(&conjunto, SIGTERM);
    sigaddset(&conjunto, SIGINT);
    sigaddset(&conjunto, SIGHUP);
    return conjunto;
}

}  // namespace

void preparar() {
    const sigset_t conjunto = _sinais_de_parada();
    pthread_sigmask(SIG_BLOCK, &conjunto, nullptr);
}

void esperar_parada() {
    const sigset_t conjunto = _sinais_de_parada();
    int sinal = 0;
    while (sigwait(&conjunto, &sinal) != 0) {
    }
}

}  // namespace lumiral::teste::sinais
