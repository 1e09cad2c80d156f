// Whether the HTTP client (libcurl) is usable in this run.
#pragma once

#include <chrono>
#include <string>

namespace lumiral {

/// Decided on the first call, which the program makes before any window or
/// thread exists, and never changed afterwards: true when libcurl is
/// installed. Where libcurl is opened at run time this is only whether it is
/// there; whether it loads, initialises and speaks HTTP is known once it has
/// been loaded (carregar_cliente_http, or else the first lookup), and a
/// lookup fails with the same message when it does not.
bool cliente_http_disponivel();

/// Starts loading libcurl in the background, so that the first lookup finds
/// it ready; returns at once. The window calls it once it has been drawn.
void carregar_cliente_http();

/// How long the end of the program waits for a load of libcurl under way.
inline constexpr std::chrono::milliseconds ESPERA_CARGA_NO_FIM{500};

/// Called once the window is gone, just before the process ends: lets no
/// load of libcurl start, and waits up to `limite` for one under way. False
/// when it is still under way: the process must then end at once, without
/// running exit handlers, which would tear down what the load is still
/// setting up.
bool encerrar_cliente_http(std::chrono::milliseconds limite = ESPERA_CARGA_NO_FIM);

/// "The HTTP library is not installed." — the first sentence of both the
/// lookup's failure and the window's start-up warning.
std::string texto_cliente_http_ausente();

/// How to install it: the second part of both texts, worded for the
/// platform (lookup/instalacao_cliente_http_*.cpp).
std::string texto_como_instalar_cliente_http();

/// The lookup's failure while the client is missing: what is missing, then
/// how to install it.
std::string mensagem_cliente_http_ausente();

}  // namespace lumiral
