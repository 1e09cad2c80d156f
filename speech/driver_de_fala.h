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
    /// opcional. Pode esperar o tempo que o outro lado levar.
    virtual void dizer(const std::string& texto) noexcept = 0;
};

/// A biblioteca de controle do leitor de telas da própria pasta do programa,
/// achada e carregada agora; nada quando não há lá nenhuma utilizável.
std::unique_ptr<DriverDeFala> abrir_driver_nvda();

/// O servidor de fala do desktop. A biblioteca cliente dele é carregada pelo
/// primeiro texto, pelo seu nome fixo, pelo carregador do sistema (nada é
/// carregado para um usuário com quem nunca se fala por este caminho), e a
/// conexão com o servidor que está rodando é feita no primeiro uso e de novo
/// depois de uma conexão perdida (o servidor nunca é iniciado). Nada numa
/// plataforma sem um servidor assim.
std::unique_ptr<DriverDeFala> abrir_driver_speechd();

}  // namespace lumiral
