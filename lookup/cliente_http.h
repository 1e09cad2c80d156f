// Whether the HTTP client (libcurl) is usable in this run.
#pragma once

#include <string>

namespace lumiral {

/// Decided on the first call, which the program makes before any window or
/// thread exists, and never changed afterwards: true when libcurl is
/// installed. Where libcurl is opened at run time this is only whether it is
/// there; whether it loads, initialises and speaks HTTP is known at the first
/// lookup (curl_pronta), which fails with the same message when it does not.
bool cliente_http_disponivel();

/// Called once the window is gone, just before the process ends: waits for
/// a load of libcurl that a worker has under way, and lets none start, so
/// that the exit never tears down what a worker is still setting up.
void encerrar_cliente_http();

/// The decision itself: libcurl's global initialisation result and its list
/// of supported protocols (nullptr-terminated, may be nullptr).
bool _avaliar_cliente_http(int codigo_inicializacao, const char* const* protocolos);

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
