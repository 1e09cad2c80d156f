// O que um piso faz antes de a janela dele existir; cada piso leva uma das
// versões.
#pragma once

namespace lumiral::desempenho {

/// Roda uma vez no main, antes do objeto da aplicação, como o programa prepara
/// ali o seu cliente HTTP.
void preparar_piso();

}  // namespace lumiral::desempenho
