// Em pixels independentes do dispositivo (FromDIP).
#pragma once

namespace lumiral {

/// A área cliente ao abrir, quando o conteúdo não pede mais e a tela comporta.
inline constexpr int LARGURA_INICIAL_DIP = 640, ALTURA_INICIAL_DIP = 560;

}  // namespace lumiral
