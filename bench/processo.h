// A program started by the probe, and what /proc tells about it.
#pragma once

#include <sys/types.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace lumiral::desempenho {

class Processo {
public:
    /// Starts `argumentos` (the program's path first) with this process's
    /// environment plus `ambiente_extra` ("NAME=value", replacing a variable
    /// of that name). With `capturar_saida`, its standard output is kept for
    /// saida(). Throws std::runtime_error when it can't be started.
    explicit Processo(const std::vector<std::string>& argumentos,
                      const std::vector<std::string>& ambiente_extra = {}, bool capturar_saida = false);
    /// Kills it if it still runs.
    ~Processo();
    Processo(const Processo&) = delete;
    Processo& operator=(const Processo&) = delete;

    pid_t pid() const { return _pid; }

    /// Its wait status (as waitpid gives it) once it has ended; nothing if it
    /// still runs after `limite_ms`. Woken by the exit itself (a pidfd).
    std::optional<int> esperar_fim(double limite_ms);
    /// SIGTERM, then SIGKILL if it is still there 5 s later; waits for it.
    void terminar();

    /// What it wrote to its standard output (only with `capturar_saida`; read
    /// once it has ended).
    std::string saida();

    /// Resident memory now (VmRSS), in KiB.
    long vmrss_kib() const;
    /// Resident memory by mapping, in KiB (/proc/PID/smaps): a file's mappings
    /// under its file name, the rest under "[heap]", "[stack]", "[anon]"...
    std::map<std::string, long> rss_por_mapeamento() const;

private:
    pid_t _pid = -1;
    int _pidfd = -1;
    int _saida = -1;
    std::optional<int> _status;
};

}  // namespace lumiral::desempenho
