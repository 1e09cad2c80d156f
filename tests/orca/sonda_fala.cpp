// Speaks each line of its input through the program's speech, exactly as the
// program does (nothing sits beside it, so speech goes to the desktop's
// speech server), and answers "falado" once the call has returned. The line
// ESPERAR asks instead what has become of the texts handed over so far: it
// answers "em dia" once each of them has been spoken or passed over,
// "atrasada" when that has not happened within LIMITE.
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
