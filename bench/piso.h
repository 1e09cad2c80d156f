// What a floor does before its window exists; each floor links one version.
#pragma once

namespace lumiral::desempenho {

/// Runs once in main, before the application object, as the program settles
/// its HTTP client there.
void preparar_piso();

}  // namespace lumiral::desempenho
