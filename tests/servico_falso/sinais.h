// Waiting, in the standalone fake service, for the request to stop.
// One implementation per platform: sinais_linux.cpp (SIGTERM, SIGINT, SIGHUP);
// a Windows one (console control events) goes beside it.
#pragma once

namespace lumiral::teste::sinais {

/// First thing in main, before any thread starts: from then on a stop
/// request no longer ends the process at once but is kept for
/// esperar_parada.
void preparar();

/// Blocks until a stop request arrives.
void esperar_parada();

}  // namespace lumiral::teste::sinais
