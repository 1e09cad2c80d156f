// The main window's size, in device-independent pixels (DIPs): the toolkit
// turns them into pixels for the screen's scaling (FromDIP). The start-up
// benchmark's bare frame opens at the preferred size.
#pragma once

namespace lumiral {

/// The client size the window opens at when its content needs no more and
/// the screen's work area holds it. The content's own size, measured from its
/// texts, wins where it is larger.
inline constexpr int LARGURA_INICIAL_DIP = 640, ALTURA_INICIAL_DIP = 560;

}  // namespace lumiral
