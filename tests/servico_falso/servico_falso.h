// A fake geolocation service for the tests: a small real HTTP/1.1 server on
// loopback that a test scripts answer by answer and that records every
// request it receives.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace lumiral::teste {

/// One scripted answer. The defaults give "200 OK" with an empty body.
struct RespostaFalsa {
    int status = 200;                         ///< HTTP status code
    std::string motivo = "OK";                ///< reason phrase
    std::string corpo;                        ///< body
    std::vector<std::pair<std::string, std::string>> cabecalhos;  ///< extra headers, in order
    bool sem_content_length = false;          ///< omit Content-Length: the close ends the body
    std::chrono::milliseconds atraso{0};      ///< wait this long after the request before answering
    std::chrono::milliseconds gotejamento{0}; ///< > 0: send the whole answer one byte per interval
    bool nunca_responder = false;  ///< read the request, then stay silent until the server stops or the client leaves
    bool fechar_sem_resposta = false;  ///< read the request, then close without a byte
    std::string bruto;  ///< non-empty: these exact bytes are the whole answer, then the close

    /// Um corpo enviado bloco a bloco depois do resto da resposta, sem nunca
    /// estar inteiro na memória: sem fim, ou de dezenas de megabytes.
    struct Repeticao {
        std::string bloco;
        std::size_t vezes = 0;                   ///< 0: enquanto o cliente ler
        bool em_pedacos = false;                 ///< cada bloco como um pedaço de "chunked", e o pedaço final
        std::chrono::milliseconds intervalo{0};  ///< espera depois de cada bloco
    };
    std::optional<Repeticao> repeticao;
    /// Termina a conexão com um reset (RST) em vez de um fechamento ordenado.
    bool redefinir = false;

    /// A JSON answer: Content-Type: application/json.
    static RespostaFalsa json(const std::string& corpo, int status = 200);
    /// Estes bytes exatos como a resposta inteira (`bruto`).
    static RespostaFalsa bruta(std::string bytes);
};

/// One request as received.
struct PedidoRecebido {
    std::string linha;  ///< the request line, e.g. "GET /json/8.8.8.8?fields=...&lang=pt-BR HTTP/1.1"
    std::vector<std::pair<std::string, std::string>> cabecalhos;  ///< as sent, values trimmed
    std::string corpo;  ///< the body announced by Content-Length, if any

    /// The first header of that name (letter case ignored), or nullptr.
    const std::string* cabecalho(const std::string& nome) const;
};

/// Chooses the answer for a request when no queued answer is left. Called
/// after the request is recorded and before anything is sent, one call at a
/// time (never concurrently), so it needs no lock of its own.
using GeradorResposta = std::function<RespostaFalsa(const PedidoRecebido&)>;

/// Listens on construction; each connection gets one request and one answer
/// (Connection: close), on a thread of its own. Stops on destruction.
class ServicoFalso {
public:
    /// 0 = any free port. Throws std::runtime_error when it can't listen.
    explicit ServicoFalso(std::uint16_t porta = 0, const std::string& endereco = "127.0.0.1");
    /// Stops at once: closes the listener and every open connection, silent
    /// or trickling ones included, and joins every thread.
    ~ServicoFalso();
    ServicoFalso(const ServicoFalso&) = delete;
    ServicoFalso& operator=(const ServicoFalso&) = delete;

    std::uint16_t porta() const;
    /// "http://127.0.0.1:<porta>/json/{ip}" (an IPv6 address in brackets).
    std::string url_modelo() const;

    /// Queues an answer for the next request (first in, first out).
    void responder(RespostaFalsa resposta);
    /// The answer for every request while the queue is empty. Until this or
    /// responder_com is called: a valid success answer for the asked address
    /// (corpo_sucesso of it).
    void responder_sempre(RespostaFalsa resposta);
    /// Like responder_sempre, with the answer made for each request.
    void responder_com(GeradorResposta gerador);
    /// Daqui em diante só conta os pedidos, sem guardá-los (pedidos() e
    /// linhas_de_pedido() ficam como estão): para milhares de consultas num
    /// processo que mede a própria memória.
    void so_contar_pedidos();

    std::vector<PedidoRecebido> pedidos() const;
    std::vector<std::string> linhas_de_pedido() const;
    std::size_t quantos_pedidos() const;
    /// True as soon as that many requests have arrived; false after `limite`.
    bool esperar_pedidos(std::size_t quantos, std::chrono::milliseconds limite) const;

private:
    struct Estado;
    std::unique_ptr<Estado> _estado;
};

/// A listening socket on loopback whose accept queue is full, so that a new
/// connection to it hangs in the handshake (Linux): for the connect time-out.
class SoqueteLotado {
public:
    SoqueteLotado();
    ~SoqueteLotado();
    SoqueteLotado(const SoqueteLotado&) = delete;
    SoqueteLotado& operator=(const SoqueteLotado&) = delete;
    std::uint16_t porta() const;

private:
    std::intptr_t _ouvinte;
    std::vector<std::intptr_t> _ocupantes;  // the connections that fill the queue
    std::uint16_t _porta = 0;
};

/// A port on 127.0.0.1 where nothing listens (connection refused). It stays
/// reserved, and so refused, for the rest of the process.
std::uint16_t porta_recusada();

/// The address asked for in a request line: the last path segment before the
/// query string ("GET /json/8.8.8.8?x HTTP/1.1" gives "8.8.8.8").
std::string endereco_pedido(const std::string& linha);

/// A success answer body with all ten members, for the given "query":
/// country "Brasil", regionName "São Paulo", city "São Paulo", zip
/// "01310-100", lat -23.5475, lon -46.6361, timezone "America/Sao_Paulo",
/// isp "Provedor Exemplo Ltda", org "Organização Exemplo".
std::string corpo_sucesso(const std::string& query = "8.8.8.8");

}  // namespace lumiral::teste
