// Carries a worker's outcome to the window on the UI thread, and drops it once
// the window is gone.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <variant>

#include "lookup/resultado_ip.h"

class wxWindow;

namespace lumiral {

/// What one lookup hands back: the record, or the user's message of its
/// failure.
using Desfecho = std::variant<ResultadoIP, std::string>;

/// Shared between the window and its workers. A worker may outlive the window
/// (closing never waits for the network); once `fechar` has run, `enviar`
/// does nothing, and outcomes already queued are dropped with the window.
class CanalDesfecho {
public:
    /// `receber` runs on the UI thread, with each outcome, while `janela`
    /// lives.
    CanalDesfecho(wxWindow& janela, std::function<void(const Desfecho&)> receber);

    /// From any thread: hands `desfecho` to the receiver later on the UI
    /// thread, unless the window has been closed by then.
    void enviar(Desfecho desfecho);

    /// UI thread, while the window is being destroyed.
    void fechar();

private:
    std::mutex _trava;
    wxWindow* _janela;
    const std::function<void(const Desfecho&)> _receber;
};

/// A window member whose destruction closes the channel, so that the window
/// needs no destructor of its own.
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
