// Fala cada linha da entrada pela fala do programa, exatamente como o programa
// faz (nada está ao lado dela, e a fala vai para o servidor de fala do
// desktop), e responde "falado" assim que a chamada retorna. A linha ESPERAR
// pergunta, em vez disso, o que foi feito dos textos entregues até ali:
// responde "em dia" quando cada um deles foi falado ou deixado de lado, e
// "atrasada" quando isso não aconteceu dentro de LIMITE.
#include <chrono>
#include <iostream>
#include <string>

#include "speech/fala.h"
#include "speech/fala_interna.h"

namespace {

constexpr const char* ESPERAR = "<esperar>";
constexpr std::chrono::seconds LIMITE{30};

}  // namespace

int main() {
    lumiral::iniciar_fala();
    std::string linha;
    while (std::getline(std::cin, linha)) {
        if (linha == ESPERAR) {
            std::cout << (lumiral::_esperar_fala(LIMITE) ? "em dia" : "atrasada") << std::endl;
            continue;
        }
        lumiral::falar(linha);
        std::cout << "falado" << std::endl;
    }
    return 0;
}
