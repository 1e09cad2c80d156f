// Leva o desfecho de uma linha de execução da consulta à janela, na linha de
// execução da interface, e o descarta se a janela já não existe.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <variant>

#include "lookup/resultado_ip.h"

class wxWindow;

namespace lumiral {

/// O que uma consulta devolve: o registro, ou a mensagem da falha para o
/// usuário.
using Desfecho = std::variant<ResultadoIP, std::string>;

/// Compartilhado entre a janela e as linhas de execução das consultas. Uma
/// delas pode durar mais que a janela (fechar nunca espera pela rede); depois
/// de `fechar`, `enviar` não faz nada, e os desfechos já na fila são
/// descartados junto com a janela.
class CanalDesfecho {
public:
    /// `receber` roda na linha de execução da interface, com cada desfecho,
    /// enquanto `janela` existe.
    CanalDesfecho(wxWindow& janela, std::function<void(const Desfecho&)> receber);

    /// De qualquer linha de execução: entrega `desfecho` ao receptor mais
    /// tarde, na linha de execução da interface, a não ser que a janela já
    /// tenha sido fechada até lá.
    void enviar(Desfecho desfecho);

    /// Na linha de execução da interface, enquanto a janela é destruída.
    void fechar();

private:
    std::mutex _trava;
    wxWindow* _janela;
    const std::function<void(const Desfecho&)> _receber;
};

/// Um membro da janela cuja destruição fecha o canal, para que a janela não
/// precise de um destrutor próprio.
class ElosCanal {
public:
    ElosCanal(wxWindow& janela, std::function<void(const Desfecho&)> receber)
        : canal(std::make_shared<CanalDesfecho>(janela, std::move(receber))) {}
    ~ElosCanal() { canal->fechar(); }
    ElosCanal(const ElosCanal&) = delete;
    ElosCanal& operator=(const ElosCanal&) = delete;

    const std::shared_ptr<CanalDesfecho> canal;
};

}  // namespace lumiral
