// Com curl_recusa_opcao.cpp, faz o papel de uma libcurl.so.4 de verdade cujo
// construtor demora (como o de uma dependência que lê um arquivo lento ao ser
// carregada): ele anota "começou" em LUMIRAL_TESTE_CONSTRUTOR_REGISTRO, espera
// até que alguém escreva no FIFO LUMIRAL_TESTE_CONSTRUTOR_LIBERACAO, e anota
// "terminou". Sem as duas variáveis, não espera nada.
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace {

void _anotar(const char* registro, const char* linha) {
    const int arquivo = open(registro, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (arquivo < 0) return;
    (void)!write(arquivo, linha, std::strlen(linha));
    close(arquivo);
}

__attribute__((constructor)) void _construir() {
    const char* registro = std::getenv("LUMIRAL_TESTE_CONSTRUTOR_REGISTRO");
    const char* liberacao = std::getenv("LUMIRAL_TESTE_CONSTRUTOR_LIBERACAO");
    if (!registro || !liberacao) return;
    _anotar(registro, "começou\n");
    const int fifo = open(liberacao, O_RDONLY | O_CLOEXEC);
    if (fifo >= 0) {
        char byte;
        while (read(fifo, &byte, 1) < 0) {
        }
        close(fifo);
    }
    _anotar(registro, "terminou\n");
}

}  // namespace
