/*
 * Starts a child with posix_spawn, follows it to its end and reads its memory figures from /proc.
 * The constructor obtains the pid, a pidfd and, on request, the read end of a pipe on the child's
 * stdout. Reaping happens only in esperar_fim, and the status stored there tells terminar and the
 * destructor that the pid may no longer be signalled. Memory readings need a child that is still
 * running, so take them before ending it.
 */
#include "bench/processo.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "bench/relogio.h"

extern char** environ;

namespace lumiral::desempenho {

namespace {

std::vector<std::string> _ambiente_com(const std::vector<std::string>& extra) {
    std::vector<std::string> ambiente;
    for (char** v = environ; *v; ++v) {
        const std::string variavel(*v);
        const std::string nome = variavel.substr(0, variavel.find('='));
        bool substituida = false;
        // Whole names are compared: an extra "A=1" drops an inherited "A=0" but keeps "AB=2".
        for (const auto& e : extra) substituida = substituida || e.substr(0, e.find('=')) == nome;
        if (!substituida) ambiente.push_back(variavel);
    }
    ambiente.insert(ambiente.end(), extra.begin(), extra.end());
    return ambiente;
}

// The pointers borrow the strings' storage, so `textos` must stay alive and unchanged until the
// spawn; the closing null marks the end of the list.
std::vector<char*> _ponteiros(std::vector<std::string>& textos) {
    std::vector<char*> ponteiros;
    for (auto& t : textos) ponteiros.push_back(t.data());
    ponteiros.push_back(nullptr);
    return ponteiros;
}

std::string _nome_do_mapeamento(const std::string& caminho) {
    if (caminho.empty()) return "[anon]";
    if (caminho.front() == '[') return caminho.substr(0, caminho.find(':'));  // "[anon:glibc malloc]"
    // "/usr/lib/libc.so.6" gives "libc.so.6"; without a slash, npos + 1 wraps to 0 and the whole
    // name stays.
    return caminho.substr(caminho.rfind('/') + 1);
}

}  // namespace

Processo::Processo(const std::vector<std::string>& argumentos, const std::vector<std::string>& ambiente_extra,
                   bool capturar_saida) {
    std::vector<std::string> args = argumentos;
    std::vector<std::string> ambiente = _ambiente_com(ambiente_extra);
    auto argv = _ponteiros(args);
    auto envp = _ponteiros(ambiente);

    posix_spawn_file_actions_t acoes;
    posix_spawn_file_actions_init(&acoes);
    int tubo[2] = {-1, -1};
    if (capturar_saida) {
        if (pipe2(tubo, O_CLOEXEC) != 0) throw std::runtime_error("pipe: " + std::string(std::strerror(errno)));
        posix_spawn_file_actions_adddup2(&acoes, tubo[1], STDOUT_FILENO);
    }
    const int erro = posix_spawn(&_pid, argv[0], &acoes, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&acoes);
    if (capturar_saida) {
        // While the parent kept its write end open, saida() would never reach end of file.
        close(tubo[1]);
        _saida = tubo[0];
    }
    // posix_spawn returns the error number. A throwing constructor skips the destructor, so the
    // read end is closed here by hand.
    if (erro != 0) {
        if (_saida >= 0) close(_saida);
        throw std::runtime_error("não foi possível executar " + argumentos.front() + ": " + std::strerror(erro));
    }
    // On failure this is -1, and esperar_fim falls back to sleeping in 1 ms steps.
    _pidfd = static_cast<int>(syscall(SYS_pidfd_open, _pid, 0));
}

Processo::~Processo() {
    if (!_status) {
        kill(_pid, SIGKILL);
        esperar_fim(5000);
    }
    if (_pidfd >= 0) close(_pidfd);
    if (_saida >= 0) close(_saida);
}

std::optional<int> Processo::esperar_fim(double limite_ms) {
    if (_status) return _status;
    const double prazo = agora_ms() + limite_ms;
    for (;;) {
        int status = 0;
        // Tried before the deadline check, so even a limit of 0 notices a child that has already
        // ended.
        if (waitpid(_pid, &status, WNOHANG) == _pid) {
            _status = status;
            return _status;
        }
        const double resta = prazo - agora_ms();
        if (resta <= 0) return std::nullopt;
        if (_pidfd >= 0) {
            pollfd espera{_pidfd, POLLIN, 0};
            // Rounded up: 0.3 ms left becomes 1, where truncation to 0 would make the loop spin.
            poll(&espera, 1, static_cast<int>(std::ceil(resta)));
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));  // kernels anteriores ao 5.3
        }
    }
}

void Processo::terminar() {
    if (_status) return;
    kill(_pid, SIGTERM);
    if (esperar_fim(5000)) return;
    kill(_pid, SIGKILL);
    esperar_fim(5000);
}

// Blocks until the write ends are all closed; a second call finds the pipe drained.
std::string Processo::saida() {
    std::string texto;
    if (_saida < 0) return texto;
    char bloco[4096];
    ssize_t lidos;
    while ((lidos = read(_saida, bloco, sizeof bloco)) > 0) texto.append(bloco, static_cast<std::size_t>(lidos));
    return texto;
}

long Processo::vmrss_kib() const {
    std::ifstream status("/proc/" + std::to_string(_pid) + "/status");
    std::string linha;
    while (std::getline(status, linha)) {
        if (linha.rfind("VmRSS:", 0) == 0) return std::stol(linha.substr(6));
    }
    // Reached when the process is gone or its status has no VmRSS line.
    return -1;
}

std::map<std::string, long> Processo::rss_por_mapeamento() const {
    std::map<std::string, long> rss;
    std::ifstream smaps("/proc/" + std::to_string(_pid) + "/smaps");
    std::string linha, atual = "[anon]";
    while (std::getline(smaps, linha)) {
        std::istringstream campos(linha);
        std::string primeiro;
        campos >> primeiro;
        if (primeiro == "Rss:") {
            long kib = 0;
            campos >> kib;
            // One file usually has several mappings, so their sizes add up under one name.
            rss[atual] += kib;
        } else if (primeiro.find('-') != std::string::npos && primeiro.back() != ':') {
            // "início-fim permissões deslocamento dispositivo inode [caminho]"
            std::string permissoes, deslocamento, dispositivo, inode, caminho;
            campos >> permissoes >> deslocamento >> dispositivo >> inode;
            // Takes the rest of the line, since a path may contain spaces; anonymous mappings
            // leave it empty.
            std::getline(campos >> std::ws, caminho);
            atual = _nome_do_mapeamento(caminho);
        }
    }
    return rss;
}

}  // namespace lumiral::desempenho
