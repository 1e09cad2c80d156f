// Um jeito de falar com o usuário. Cada saída é um arquivo pequeno por trás
// desta interface: driver_nvda.cpp (a biblioteca de controle do leitor de
// telas, ao lado do programa) e driver_speechd_linux.cpp (o speech-dispatcher,
// o servidor de fala do desktop pelo qual o Orca fala). Qual delas fala, e
// quando, se decide só em fala.cpp.
#pragma once

#include <memory>
#include <string>

namespace lumiral {

class DriverDeFala {
public:
    virtual ~DriverDeFala() = default;

    /// Fala um texto UTF-8. Nunca lança, e uma falha não é relatada: a fala é
    /// opcional. false só quando o outro lado existe mas não respondeu a
    /// tempo (o texto pode ser tentado de novo); true quando ele foi dito ou
    /// não há a quem dizê-lo.
    virtual bool dizer(const std::string& texto) noexcept = 0;
};

/// A biblioteca de controle do leitor de telas da própria pasta do programa,
/// achada e carregada agora; nada quando não há lá nenhuma utilizável.
std::unique_ptr<DriverDeFala> abrir_driver_nvda();

/// O servidor de fala do desktop. A biblioteca cliente dele é carregada agora,
/// pelo seu nome fixo, pelo carregador do sistema; a conexão com o servidor
/// que está rodando é feita no primeiro texto e de novo depois de uma conexão
/// perdida ou de um servidor que parou de responder (o servidor nunca é
/// iniciado), e nenhuma chamada a ele espera mais do que um limite. Nada
/// quando a biblioteca falta ou está incompleta, e numa plataforma sem um
/// servidor assim.
std::unique_ptr<DriverDeFala> abrir_driver_speechd();

}  // namespace lumiral
