// A raw TCP server on loopback for the answers that no well-behaved HTTP
// server gives: a connection reset in the middle of a body, a body streamed
// for ever or by the tens of megabytes. Each connection has its request read
// (up to the blank line), then its script run; the server closes it after.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

namespace lumiral::teste {

/// One accepted connection, as its script sees it.
class ConexaoBruta {
public:
    /// Sends every byte; false once the client is gone or the server stops.
    bool enviar(std::string_view bytes);
    /// Waits, but returns early (false) when the server stops.
    bool esperar(std::chrono::milliseconds duracao);
    /// Closes with a reset (SO_LINGER 0) instead of an orderly close.
    void redefinir();

private:
    friend class ServidorBruto;
    ConexaoBruta(int descritor, const std::atomic<bool>& parando) : _descritor(descritor), _parando(parando) {}
    int _descritor;
    const std::atomic<bool>& _parando;
    bool _redefinida = false;
};

using Roteiro = std::function<void(ConexaoBruta&)>;

/// Serves one connection at a time with the same script, on a thread of its
/// own, until destroyed; destruction interrupts a running script.
class ServidorBruto {
public:
    explicit ServidorBruto(Roteiro roteiro);
    ~ServidorBruto();
    ServidorBruto(const ServidorBruto&) = delete;
    ServidorBruto& operator=(const ServidorBruto&) = delete;

    /// "http://127.0.0.1:<porta>/json/{ip}".
    std::string url_modelo() const;
    std::size_t quantos_pedidos() const;

private:
    void _servir();

    Roteiro _roteiro;
    int _ouvinte = -1;
    std::uint16_t _porta = 0;
    std::atomic<bool> _parando{false};
    std::atomic<std::size_t> _pedidos{0};
    std::thread _linha;
};

}  // namespace lumiral::teste
