// As falhas de uma consulta. Cada uma leva o texto final em português que o
// usuário vê e ouve, escrito onde a falha é detectada.
#pragma once

#include <stdexcept>
#include <string>

namespace lumiral {

/// Toda falha cujo texto é para o usuário. Qualquer outra coisa lançada
/// durante uma consulta (memória esgotada, um defeito numa biblioteca) não
/// tem um texto assim, e a janela a relata com a mensagem geral do serviço.
class FalhaComMensagem : public std::runtime_error {
public:
    explicit FalhaComMensagem(const std::string& mensagem) : std::runtime_error(mensagem) {}
};

/// O endereço falta ou não é um endereço IP. Tem um tipo próprio porque a
/// janela só captura este tipo antes de começar uma consulta.
class ErroEntrada : public FalhaComMensagem {
public:
    using FalhaComMensagem::FalhaComMensagem;
};

/// Toda outra falha de uma consulta: rede, serviço, resposta.
class FalhaConsulta : public FalhaComMensagem {
public:
    using FalhaComMensagem::FalhaComMensagem;
};

}  // namespace lumiral
