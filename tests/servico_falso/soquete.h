// The few TCP socket calls that the fake service needs, behind one header.
// One implementation per platform: soquete_linux.cpp (BSD sockets); a
// Winsock one goes beside it. Every socket this layer hands out is
// non-blocking: callers wait with esperar_* and a time limit, so that no
// thread ever sits in a call that a stop request can't interrupt.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

namespace lumiral::teste::soquete {

/// A socket handle; wide enough for a Winsock SOCKET.
using Descritor = std::intptr_t;
inline constexpr Descritor INVALIDO = -1;

/// What receber and enviar return besides a byte count.
inline constexpr long FECHADO = 0;     ///< receber: the peer closed its side
inline constexpr long SEM_DADOS = -1;  ///< nothing to read, or no room to send, right now
inline constexpr long ERRO = -2;       ///< the connection is broken

/// Prepares the platform's socket layer; safe to call more than once.
void iniciar();

/// A TCP socket bound to a numeric IPv4 or IPv6 address and a port (0: any
/// free port), listening with the given accept queue length. Throws
/// std::runtime_error naming the address and the system's reason.
Descritor ouvir(const std::string& endereco, std::uint16_t porta, int fila);

/// A TCP socket bound to the address and a free port but never listening:
/// a connection to that port is refused while it stays open.
Descritor reservar_porta(const std::string& endereco);

/// The local port of a bound socket.
std::uint16_t porta_local(Descritor soquete);

/// One waiting connection, or INVALIDO when none is there.
Descritor aceitar(Descritor ouvinte);

/// Starts a connection without waiting for it to complete.
Descritor conectar_sem_esperar(const std::string& endereco, std::uint16_t porta);

/// Waits up to `limite` until there is something to read (or the peer
/// closed, or an error); true when so.
bool esperar_leitura(Descritor soquete, std::chrono::milliseconds limite);

/// Waits up to `limite` until there is room to send (for a connection being
/// made: until it is made or failed); true when so.
bool esperar_escrita(Descritor soquete, std::chrono::milliseconds limite);

/// True when a connection started by conectar_sem_esperar is established.
bool conectado(Descritor soquete);

/// Bytes read (> 0), FECHADO, SEM_DADOS or ERRO.
long receber(Descritor soquete, char* destino, std::size_t tamanho);

/// Bytes sent (> 0), SEM_DADOS or ERRO. Never raises a signal when the peer
/// is gone.
long enviar(Descritor soquete, const char* dados, std::size_t tamanho);

/// Ends the sending side: the peer reads end-of-stream after what was sent.
void encerrar_envio(Descritor soquete);

/// Faz do próximo fechar um reset (RST), que descarta o que ainda não saiu.
void redefinir_ao_fechar(Descritor soquete);

void fechar(Descritor soquete);

}  // namespace lumiral::teste::soquete
