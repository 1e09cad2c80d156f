// The two kinds of lookup failure. Each carries the finished Portuguese text
// that the user sees and hears, written where the failure is detected.
#pragma once

#include <stdexcept>
#include <string>

namespace lumiral {

/// The address is missing or is not an IP address. A distinct type because
/// the window catches only this kind before starting a lookup.
class ErroEntrada : public std::runtime_error {
public:
    explicit ErroEntrada(const std::string& mensagem) : std::runtime_error(mensagem) {}
};

/// Every other failure of a lookup: network, service, answer.
class FalhaConsulta : public std::runtime_error {
public:
    explicit FalhaConsulta(const std::string& mensagem) : std::runtime_error(mensagem) {}
};

}  // namespace lumiral
