#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <variant>

#include "lookup/resultado_ip.h"

class wxWindow;

namespace lumiral {

/// O registro, ou a mensagem da falha.
using Desfecho = std::variant<ResultadoIP, std::string>;

/// Leva o desfecho de uma consulta à linha de execução da interface. Uma
/// consulta pode durar mais que a janela (fechar nunca espera pela rede):
/// depois de `fechar`, nada chega a ela.
class CanalDesfecho {
public:
    CanalDesfecho(wxWindow& janela, std::function<void(const Desfecho&)> receber);

    /// De qualquer linha de execução.
    void enviar(Desfecho desfecho);

    /// Na linha de execução da interface, enquanto a janela é destruída.
    void fechar();

private:
    std::mutex _trava;
    wxWindow* _janela;
    const std::function<void(const Desfecho&)> _receber;
};

/// Fecha o canal ao ser destruído, para que a janela não precise de destrutor.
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
