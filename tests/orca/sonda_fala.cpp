// Speaks each line of its input through the program's speech, exactly as the
// program does (nothing sits beside it, so speech goes to the desktop's
// speech server), and answers "falado" once the call has returned.
#include <iostream>
#include <string>

#include "speech/fala.h"

int main() {
    lumiral::iniciar_fala();
    std::string linha;
    while (std::getline(std::cin, linha)) {
        lumiral::falar(linha);
        std::cout << "falado" << std::endl;
    }
    return 0;
}
