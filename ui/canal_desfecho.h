// Carries a worker's outcome to the window on the UI thread, and drops it once
// the window is gone.
#pragma once

#include <functional>
#include <memory>
#include <mutex>

class wxWindow;

namespace lumiral {

/// Shared between the window and its workers. A worker may outlive the window
/// (closing never waits for the network); once `fechar` has run, `enviar`
/// does nothing, and calls already queued are dropped with the window.
class CanalDesfecho {
public:
    explicit CanalDesfecho(wxWindow& janela);

    /// From any thread: runs `chamada` later on the UI thread, unless the
    /// window has been closed by then.
    void enviar(std::function<void()> chamada);

    /// UI thread, while the window is being destroyed.
    void fechar();

private:
    std::mutex _trava;
    wxWindow* _janela;
};

/// A window member whose destruction closes the channel, so that the window
/// needs no destructor of its own.
class ElosCanal {
public:
    explicit ElosCanal(wxWindow& janela) : canal(std::make_shared<CanalDesfecho>(janela)) {}
    ~ElosCanal() { canal->fechar(); }
    ElosCanal(const ElosCanal&) = delete;
    ElosCanal& operator=(const ElosCanal&) = delete;

    const std::shared_ptr<CanalDesfecho> canal;
};

}  // namespace lumiral
