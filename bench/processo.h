// Um programa iniciado pela sonda, e o que o /proc diz dele.
#pragma once

#include <sys/types.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace lumiral::desempenho {

class Processo {
public:
    /// Inicia `argumentos` (primeiro o caminho do programa) com o ambiente
    /// deste processo mais `ambiente_extra` ("NOME=valor", que substitui uma
    /// variável desse nome). Com `capturar_saida`, a saída padrão dele fica
    /// guardada para saida(). Lança std::runtime_error quando não consegue
    /// iniciá-lo.
    explicit Processo(const std::vector<std::string>& argumentos,
                      const std::vector<std::string>& ambiente_extra = {}, bool capturar_saida = false);
    /// Mata o processo se ele ainda estiver rodando.
    ~Processo();
    Processo(const Processo&) = delete;
    Processo& operator=(const Processo&) = delete;

    pid_t pid() const { return _pid; }

    /// O status do waitpid; nada se ainda roda depois de `limite_ms`. Acorda
    /// com o próprio fim do processo (por um pidfd).
    std::optional<int> esperar_fim(double limite_ms);
    /// SIGTERM, e SIGKILL 5 s depois.
    void terminar();

    /// O que ele escreveu na saída padrão (só com `capturar_saida`; lido
    /// depois que ele terminou).
    std::string saida();

    long vmrss_kib() const;
    /// A memória residente por mapeamento, em KiB (/proc/PID/smaps): os
    /// mapeamentos de um arquivo sob o nome dele, o resto sob "[heap]",
    /// "[stack]", "[anon]"...
    std::map<std::string, long> rss_por_mapeamento() const;

private:
    pid_t _pid = -1;
    int _pidfd = -1;
    int _saida = -1;
    std::optional<int> _status;
};

}  // namespace lumiral::desempenho
