// F6 no sistema todo, onde o toolkit oferece teclas assim (Windows); nos outros
// sistemas F6 não faz nada.
#pragma once

#include <functional>

class wxWindow;

namespace lumiral {

/// `ao_pressionar` roda na linha de execução da interface, qualquer que seja o
/// aplicativo em primeiro plano. O registro acaba com o processo.
void registrar_f6(wxWindow& janela, std::function<void()> ao_pressionar);

}  // namespace lumiral
