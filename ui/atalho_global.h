// A tecla F6, válida no sistema todo, que fala a linha de status. Registrada
// pelo toolkit onde ele oferece teclas de atalho para o sistema todo
// (Windows); nos outros sistemas não há nenhuma, e F6 não faz nada.
#pragma once

#include <functional>

class wxWindow;

namespace lumiral {

/// Registra F6 sem modificadores para a janela, com um identificador fixo, e
/// chama `ao_pressionar` na linha de execução da interface sempre que F6 é
/// pressionada, qualquer que seja o aplicativo em primeiro plano. Não informa
/// se o registro deu certo. Nada o desfaz; ele acaba junto com o processo.
void registrar_f6(wxWindow& janela, std::function<void()> ao_pressionar);

}  // namespace lumiral
