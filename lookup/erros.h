// The failures of a lookup. Each carries the finished Portuguese text that
// the user sees and hears, written where the failure is detected.
#pragma once

#include <stdexcept>
#include <string>

namespace lumiral {

/// Every failure whose text is meant for the user. Anything else thrown
/// during a lookup (an exhausted memory, a fault in a library) has no such
/// text, and the window reports it with the service's general message.
class FalhaComMensagem : public std::runtime_error {
public:
    explicit FalhaComMensagem(const std::string& mensagem) : std::runtime_error(mensagem) {}
};

/// The address is missing or is not an IP address. A type of its own because
/// the window catches only this kind before starting a lookup.
class ErroEntrada : public FalhaComMensagem {
public:
    using FalhaComMensagem::FalhaComMensagem;
};

/// Every other failure of a lookup: network, service, answer.
class FalhaConsulta : public FalhaComMensagem {
public:
    using FalhaComMensagem::FalhaComMensagem;
};

}  // namespace lumiral
