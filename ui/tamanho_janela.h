// The main window's size, in pixels; the start-up benchmark's bare frame
// opens at the same size.
#pragma once

namespace lumiral {

inline constexpr int LARGURA_JANELA = 820, ALTURA_JANELA = 680;
inline constexpr int LARGURA_MINIMA_JANELA = 720, ALTURA_MINIMA_JANELA = 560;

}  // namespace lumiral
