// Um jeito de falar com o usuário. Qual fala, e quando, se decide em fala.cpp.
#pragma once

#include <memory>
#include <string>

namespace lumiral {

class DriverDeFala {
public:
    virtual ~DriverDeFala() = default;

    /// Uma falha não é relatada: a fala é opcional. false só quando o outro lado
    /// existe mas não respondeu a tempo (o texto pode ser tentado de novo).
    virtual bool dizer(const std::string& texto) noexcept = 0;
};

/// A biblioteca de controle do leitor de telas da pasta do programa, ou nada.
std::unique_ptr<DriverDeFala> abrir_driver_nvda();

/// O servidor de fala do desktop (o do Orca). A biblioteca é carregada agora; a
/// conexão, no primeiro texto e depois de uma perdida (o servidor nunca é
/// iniciado), e nenhuma chamada espera além de um limite. Nada sem a biblioteca.
std::unique_ptr<DriverDeFala> abrir_driver_speechd();

}  // namespace lumiral
