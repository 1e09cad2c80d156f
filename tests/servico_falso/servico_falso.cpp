/*
 * Runs a small HTTP server on a real socket, records the requests it gets and answers with
 * scripted responses, well formed or not. One thread accepts connections and gives each its own
 * thread, which reads one request, registers it, picks a response from the queue, the generator or
 * a default body, sends it and closes. Tests and threads meet in Estado, whose lists and counters
 * are guarded by a mutex. Waits are cut into short steps or tied to a condition variable, so that
 * destruction can stop and join the threads. Two further helpers supply ports where a connection
 * hangs or is refused.
 */
#include "tests/servico_falso/servico_falso.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <list>
#include <mutex>
#include <stdexcept>
#include <thread>

#include <nlohmann/json.hpp>

#include "tests/servico_falso/soquete.h"

namespace lumiral::teste {

namespace {

using namespace std::chrono_literals;

/// Quanto uma linha de execução à espera dorme antes de olhar de novo o sinal
/// de parada: o máximo que uma parada espera por uma linha presa num soquete.
constexpr std::chrono::milliseconds PASSO = 20ms;
/// Um cabeçalho de pedido (linha e cabeçalhos) maior que isto não é pedido nosso.
constexpr std::size_t LIMITE_CABECALHO = 64 * 1024;
// Compared with the announced Content-Length, so an oversized body ends the connection before the
// server waits for it.
constexpr std::size_t LIMITE_CORPO_PEDIDO = 1024 * 1024;
/// Depois da resposta, quanto tempo o cliente tem para fechar o seu lado
/// primeiro, para que o fechamento nunca corte o que ele ainda tem a ler.
constexpr std::chrono::milliseconds ESPERA_FECHAMENTO = 1000ms;
/// Antes de um reset, o tempo para os bytes enviados saírem: o reset
/// descarta o que ainda estiver na fila de envio.
constexpr std::chrono::milliseconds ESPERA_ANTES_DO_RESET = 100ms;

// Only ASCII letters change, whatever the locale, which is enough to compare header names; other
// bytes pass through untouched.
std::string _minusculas(std::string texto) {
    for (char& c : texto) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return texto;
}

// Trims spaces and tabs at both ends. For "  42 " the first kept index is 2 and the last is 3, so
// substr(2, 2) gives "42"; a text of blanks only gives an empty string.
std::string _aparado(const std::string& texto) {
    const auto inicio = texto.find_first_not_of(" \t");
    if (inicio == std::string::npos) return {};
    const auto fim = texto.find_last_not_of(" \t");
    return texto.substr(inicio, fim - inicio + 1);
}

// A linha e os cabeçalhos de um cabeçalho de pedido (sem a sua linha em branco).
PedidoRecebido _ler_cabecalho(const std::string& cabecalho) {
    PedidoRecebido pedido;
    std::size_t inicio = 0;
    bool primeira = true;
    // The last line has no "\r\n" after it, so its end is the end of the text; the next start is
    // then size + 2, which ends the loop.
    while (inicio <= cabecalho.size()) {
        auto fim = cabecalho.find("\r\n", inicio);
        if (fim == std::string::npos) fim = cabecalho.size();
        const std::string linha = cabecalho.substr(inicio, fim - inicio);
        if (primeira) {
            pedido.linha = linha;
            primeira = false;
        } else if (!linha.empty()) {
            const auto dois_pontos = linha.find(':');
            if (dois_pontos == std::string::npos) {
                // A line without a colon is kept under its whole text with an empty value, so a
                // test can still see it.
                pedido.cabecalhos.emplace_back(linha, "");
            } else {
                pedido.cabecalhos.emplace_back(linha.substr(0, dois_pontos),
                                               _aparado(linha.substr(dois_pontos + 1)));
            }
        }
        inicio = fim + 2;
    }
    return pedido;
}

// Raw bytes win over everything else: status, headers and body are ignored when `bruto` is not
// empty. An empty `bruto` means a normal response is built, so a raw response of zero bytes has to
// be asked for with `fechar_sem_resposta`.
std::string _texto_da_resposta(const RespostaFalsa& resposta) {
    if (!resposta.bruto.empty()) return resposta.bruto;
    std::string texto = "HTTP/1.1 " + std::to_string(resposta.status) + " " + resposta.motivo + "\r\n";
    for (const auto& [nome, valor] : resposta.cabecalhos) texto += nome + ": " + valor + "\r\n";
    if (!resposta.sem_content_length) texto += "Content-Length: " + std::to_string(resposta.corpo.size()) + "\r\n";
    // Each connection serves a single request, and this header tells the client not to reuse it.
    texto += "Connection: close\r\n\r\n";
    texto += resposta.corpo;
    return texto;
}

std::string _motivo_padrao(int status) {
    switch (status) {
        case 200: return "OK";
        case 301: return "Moved Permanently";
        case 400: return "Bad Request";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 429: return "Too Many Requests";
        case 500: return "Internal Server Error";
        case 503: return "Service Unavailable";
        default: return "Status";
    }
}

// Turns the listening address into one a client can connect to. The wildcard addresses become
// loopback, and an IPv6 address gets brackets so that its colons are not confused with the one
// before the port: "::1" becomes "[::1]".
std::string _host_da_url(const std::string& endereco) {
    if (endereco == "0.0.0.0") return "127.0.0.1";
    if (endereco == "::") return "[::1]";
    if (endereco.find(':') != std::string::npos) return "[" + endereco + "]";
    return endereco;
}

}  // namespace

RespostaFalsa RespostaFalsa::json(const std::string& corpo, int status) {
    RespostaFalsa resposta;
    resposta.status = status;
    resposta.corpo = corpo;
    resposta.cabecalhos.emplace_back("Content-Type", "application/json; charset=utf-8");
    resposta.motivo = _motivo_padrao(status);
    return resposta;
}

// Unlike `json`, this leaves `motivo` at its default whatever the status, and an empty `tipo`
// sends no Content-Type at all.
RespostaFalsa RespostaFalsa::texto(int status, const std::string& corpo, const std::string& tipo) {
    RespostaFalsa resposta;
    resposta.status = status;
    resposta.corpo = corpo;
    if (!tipo.empty()) resposta.cabecalhos.emplace_back("Content-Type", tipo);
    return resposta;
}

RespostaFalsa RespostaFalsa::bruta(std::string bytes) {
    RespostaFalsa resposta;
    resposta.bruto = std::move(bytes);
    return resposta;
}

RespostaFalsa RespostaFalsa::fechada() {
    RespostaFalsa resposta;
    resposta.fechar_sem_resposta = true;
    return resposta;
}

// Ignores case and returns the first match when a header is repeated. A null result means the
// header is absent, while a present but empty one gives a pointer to an empty string. The pointer
// refers into this object and lasts only as long as its header list is left unchanged.
const std::string* PedidoRecebido::cabecalho(const std::string& nome) const {
    const std::string procurado = _minusculas(nome);
    for (const auto& [chave, valor] : cabecalhos) {
        if (_minusculas(chave) == procurado) return &valor;
    }
    return nullptr;
}

// Everything the threads share. It lives on the heap and is released only after the destructor has
// joined the threads, so they can hold plain pointers and references to it.
struct ServicoFalso::Estado {
    struct Conexao {
        soquete::Descritor soquete = soquete::INVALIDO;
        std::thread linha;
        std::atomic<bool> terminou{false};
    };

    std::string endereco;
    soquete::Descritor ouvinte = soquete::INVALIDO;
    std::uint16_t porta = 0;

    // Guards `pedidos`, `recebidos`, `guardar_pedidos` and `fila`. It is never held together with
    // `mutex_gerador`, so there is no lock order to respect between the two.
    mutable std::mutex mutex;
    // Signalled both for a new request and for the stop. Waiters look for different conditions,
    // hence notify_all and a predicate in each wait.
    mutable std::condition_variable mudou;
    std::atomic<bool> parar{false};  // marcado sob `mutex`, lido em qualquer lugar
    std::vector<PedidoRecebido> pedidos;
    std::size_t recebidos = 0;  // também os que não se guardam
    bool guardar_pedidos = true;
    std::deque<RespostaFalsa> fila;

    std::mutex mutex_gerador;  // uma resposta escolhida de cada vez
    GeradorResposta gerador;

    std::list<std::unique_ptr<Conexao>> conexoes;  // da linha que aceita, depois do destrutor
    std::thread aceitador;

    void aceitar();
    void atender(soquete::Descritor s);
    bool ler_pedido(soquete::Descritor s, PedidoRecebido& pedido);
    RespostaFalsa registrar_e_escolher(PedidoRecebido pedido);
    bool esperar_parada(std::chrono::milliseconds limite);
    bool enviar_tudo(soquete::Descritor s, const char* dados, std::size_t tamanho);
    bool enviar_resposta(soquete::Descritor s, const RespostaFalsa& resposta);
    bool enviar_repeticao(soquete::Descritor s, const RespostaFalsa::Repeticao& repeticao);
    void fechar_com_calma(soquete::Descritor s);
    void segurar_ate_parar(soquete::Descritor s);
    void recolher_terminadas();
};

// A sleep that the stop can interrupt: true means the server is stopping and the caller should
// give up, false means the whole time passed. A limit of zero just reports the current state.
bool ServicoFalso::Estado::esperar_parada(std::chrono::milliseconds limite) {
    std::unique_lock<std::mutex> trava(mutex);
    return mudou.wait_for(trava, limite, [&] { return parar.load(); });
}

void ServicoFalso::Estado::aceitar() {
    while (!parar) {
        if (soquete::esperar_leitura(ouvinte, PASSO)) {
            // Takes every connection already waiting before going back to the timed wait; the
            // inner loop ends when `aceitar` has none left to give.
            for (soquete::Descritor s; (s = soquete::aceitar(ouvinte)) != soquete::INVALIDO;) {
                auto conexao = std::make_unique<Conexao>();
                conexao->soquete = s;
                // The thread refers to the Conexao itself, not to the unique_ptr, which is moved
                // into the list while the thread may already be running.
                Conexao& c = *conexao;
                c.linha = std::thread([this, &c] {
                    atender(c.soquete);
                    // Set last, after the socket is closed, so whoever sees it true can join the
                    // thread almost without waiting.
                    c.terminou = true;
                });
                conexoes.push_back(std::move(conexao));
            }
        }
        // Runs on every pass, idle ones included, so finished threads do not pile up during a long
        // test. Only the accepting thread touches the list while it runs, which is why the list
        // needs no lock.
        recolher_terminadas();
    }
    soquete::fechar(ouvinte);
    ouvinte = soquete::INVALIDO;
}

void ServicoFalso::Estado::recolher_terminadas() {
    for (auto it = conexoes.begin(); it != conexoes.end();) {
        if ((*it)->terminou) {
            (*it)->linha.join();
            it = conexoes.erase(it);
        } else {
            ++it;
        }
    }
}

// Collects bytes until the blank line and then until the announced body is complete. False means
// there is nothing to answer: the client left, the sizes were unacceptable or the server is
// stopping. A silent client has no time limit of its own here.
bool ServicoFalso::Estado::ler_pedido(soquete::Descritor s, PedidoRecebido& pedido) {
    std::string lido;
    char bloco[4096];
    std::size_t fim_cabecalho = std::string::npos;
    std::size_t esperado = 0;  // cabeçalho mais o corpo anunciado
    while (!parar) {
        if (fim_cabecalho == std::string::npos) {
            fim_cabecalho = lido.find("\r\n\r\n");
            if (fim_cabecalho != std::string::npos) {
                pedido = _ler_cabecalho(lido.substr(0, fim_cabecalho));
                std::size_t corpo = 0;
                if (const std::string* tamanho = pedido.cabecalho("Content-Length")) {
                    try {
                        // A minus sign does not throw in stoul: "-1" wraps to the largest value,
                        // which the limit check below then rejects.
                        corpo = std::stoul(*tamanho);
                    } catch (const std::exception&) {
                        return false;
                    }
                }
                if (corpo > LIMITE_CORPO_PEDIDO) return false;
                // The 4 is the length of "\r\n\r\n". For "GET / HTTP/1.1\r\n\r\n" the header ends
                // at index 14, so 18 bytes are expected when no body is announced.
                esperado = fim_cabecalho + 4 + corpo;
            } else if (lido.size() > LIMITE_CABECALHO) {
                return false;
            }
        }
        if (fim_cabecalho != std::string::npos && lido.size() >= esperado) {
            // Bytes received beyond the announced length are left out of the body and not treated
            // as another request.
            pedido.corpo = lido.substr(fim_cabecalho + 4, esperado - fim_cabecalho - 4);
            return true;
        }
        if (!soquete::esperar_leitura(s, PASSO)) continue;
        const long n = soquete::receber(s, bloco, sizeof bloco);
        if (n == soquete::FECHADO || n == soquete::ERRO) return false;
        if (n > 0) lido.append(bloco, static_cast<std::size_t>(n));
    }
    return false;
}

RespostaFalsa ServicoFalso::Estado::registrar_e_escolher(PedidoRecebido pedido) {
    {
        // Registrado e casado com a fila num só passo, para que o n-ésimo pedido
        // registrado receba a n-ésima resposta da fila.
        std::lock_guard<std::mutex> trava(mutex);
        // Counted before the response is chosen, so by the time a client has its answer the test
        // already sees the request.
        ++recebidos;
        if (guardar_pedidos) pedidos.push_back(pedido);
        mudou.notify_all();
        if (!fila.empty()) {
            RespostaFalsa resposta = std::move(fila.front());
            fila.pop_front();
            return resposta;
        }
    }
    std::lock_guard<std::mutex> trava(mutex_gerador);
    // The generator runs with `mutex` free, so it may take its time, or read the recorded
    // requests, without blocking those who use that lock. It must not call `responder_com` or
    // `responder_sempre` on the same server, because `mutex_gerador` is held here and is not
    // recursive.
    if (gerador) return gerador(pedido);
    return RespostaFalsa::json(corpo_sucesso(endereco_pedido(pedido.linha)));
}

// The socket may take only part of the data, so the rest is offered again from where it stopped.
// When it takes nothing, the wait for room lasts at most one PASSO before the stop flag is checked
// again.
bool ServicoFalso::Estado::enviar_tudo(soquete::Descritor s, const char* dados, std::size_t tamanho) {
    std::size_t enviado = 0;
    while (enviado < tamanho) {
        if (parar) return false;
        const long n = soquete::enviar(s, dados + enviado, tamanho - enviado);
        if (n == soquete::ERRO) return false;
        if (n > 0) {
            enviado += static_cast<std::size_t>(n);
        } else {
            soquete::esperar_escrita(s, PASSO);
        }
    }
    return true;
}

// Encerra o lado do envio e deixa o cliente fechar primeiro (ou ficar calado
// por um tempo), para que nenhum byte de pedido não lido faça do fechamento um reset.
void ServicoFalso::Estado::fechar_com_calma(soquete::Descritor s) {
    // Ending the sending side first lets a client that reads until the close see the end of the
    // body while this side still drains what it sends.
    soquete::encerrar_envio(s);
    // One deadline for the whole drain: bytes that keep arriving do not extend it.
    const auto prazo = std::chrono::steady_clock::now() + ESPERA_FECHAMENTO;
    char descarte[4096];
    while (!parar && std::chrono::steady_clock::now() < prazo) {
        if (!soquete::esperar_leitura(s, PASSO)) continue;
        const long n = soquete::receber(s, descarte, sizeof descarte);
        if (n == soquete::FECHADO || n == soquete::ERRO) break;
    }
}

// Keeps reading although nothing will be answered, because that is how the client's closing is
// noticed; otherwise the thread would stay until the server stops.
void ServicoFalso::Estado::segurar_ate_parar(soquete::Descritor s) {
    char descarte[4096];
    while (!parar) {
        if (!soquete::esperar_leitura(s, PASSO)) continue;
        const long n = soquete::receber(s, descarte, sizeof descarte);
        if (n == soquete::FECHADO || n == soquete::ERRO) return;  // o cliente desistiu
    }
}

bool ServicoFalso::Estado::enviar_repeticao(soquete::Descritor s, const RespostaFalsa::Repeticao& repeticao) {
    char tamanho[32];
    // The size line of a chunk is in hexadecimal: a block of 65536 bytes is announced as
    // "10000\r\n".
    std::snprintf(tamanho, sizeof tamanho, "%zx\r\n", repeticao.bloco.size());
    // Zero `vezes` repeats without end, until the client goes away or the server stops. The same
    // block is sent each time, so a huge body costs no more memory than one block.
    for (std::size_t i = 0; repeticao.vezes == 0 || i < repeticao.vezes; ++i) {
        if (repeticao.em_pedacos && !enviar_tudo(s, tamanho, std::strlen(tamanho))) return false;
        if (!enviar_tudo(s, repeticao.bloco.data(), repeticao.bloco.size())) return false;
        if (repeticao.em_pedacos && !enviar_tudo(s, "\r\n", 2)) return false;
        if (repeticao.intervalo.count() > 0 && esperar_parada(repeticao.intervalo)) return false;
    }
    // The zero-size chunk is what marks a chunked body as complete; it is sent only when all the
    // rounds went out.
    return !repeticao.em_pedacos || enviar_tudo(s, "0\r\n\r\n", 5);
}

bool ServicoFalso::Estado::enviar_resposta(soquete::Descritor s, const RespostaFalsa& resposta) {
    const std::string texto = _texto_da_resposta(resposta);
    if (resposta.gotejamento.count() > 0) {
        for (std::size_t i = 0; i < texto.size(); ++i) {
            if (!enviar_tudo(s, &texto[i], 1)) return false;
            // The pause falls between bytes and not after the last one, so a response of n bytes
            // takes n - 1 pauses.
            if (i + 1 < texto.size() && esperar_parada(resposta.gotejamento)) return false;
        }
    } else if (!enviar_tudo(s, texto.data(), texto.size())) {
        return false;
    }
    // The repetition follows the whole text at its own pace; `gotejamento` does not apply to it.
    return !resposta.repeticao || enviar_repeticao(s, *resposta.repeticao);
}

void ServicoFalso::Estado::atender(soquete::Descritor s) {
    // An exception leaving a thread's function would end the whole process, so none may get past
    // this block.
    try {
        PedidoRecebido pedido;
        if (ler_pedido(s, pedido)) {
            const RespostaFalsa resposta = registrar_e_escolher(std::move(pedido));
            if (resposta.nunca_responder) {
                segurar_ate_parar(s);
            } else if (!esperar_parada(resposta.atraso) &&
                       (resposta.fechar_sem_resposta || enviar_resposta(s, resposta))) {
                if (resposta.redefinir) {
                    // The reset also applies when nothing was sent. Here the usual drain is
                    // skipped, since it would give the client a normal end of the connection.
                    if (!esperar_parada(ESPERA_ANTES_DO_RESET)) soquete::redefinir_ao_fechar(s);
                } else if (!resposta.fechar_sem_resposta) {
                    fechar_com_calma(s);
                }
            }
        }
    } catch (...) {
        // Um gerador de respostas que falhou, ou falta de memória: esta conexão só termina.
    }
    // The one place where a connection's socket is closed, reached on every path; the helpers
    // above must leave it open.
    soquete::fechar(s);
}

ServicoFalso::ServicoFalso(std::uint16_t porta, const std::string& endereco) : _estado(std::make_unique<Estado>()) {
    soquete::iniciar();
    _estado->endereco = endereco;
    // Already listening before the constructor returns, so a client may connect at once. With port
    // 0 the system picks a free one, which is why the real number is read back on the next line.
    // It does not change afterwards and is read without a lock.
    _estado->ouvinte = soquete::ouvir(endereco, porta, 128);
    _estado->porta = soquete::porta_local(_estado->ouvinte);
    _estado->aceitador = std::thread([e = _estado.get()] { e->aceitar(); });
}

ServicoFalso::~ServicoFalso() {
    {
        std::lock_guard<std::mutex> trava(_estado->mutex);
        // Changed under the mutex so that a thread that has just checked the flag, and is about to
        // sleep, cannot miss the notification.
        _estado->parar = true;
    }
    _estado->mudou.notify_all();
    // The accepting thread goes first: once it has ended, no connection can be added and the list
    // can be walked here without a lock.
    _estado->aceitador.join();
    for (auto& conexao : _estado->conexoes) conexao->linha.join();
}

std::uint16_t ServicoFalso::porta() const { return _estado->porta; }

std::string ServicoFalso::url_modelo() const {
    return "http://" + _host_da_url(_estado->endereco) + ":" + std::to_string(_estado->porta) + "/json/{ip}";
}

void ServicoFalso::responder(RespostaFalsa resposta) {
    std::lock_guard<std::mutex> trava(_estado->mutex);
    // Queued responses are used once each, in order, and come before the generator.
    _estado->fila.push_back(std::move(resposta));
}

void ServicoFalso::responder_sempre(RespostaFalsa resposta) {
    // Replaces any earlier generator and answers with a copy each time; responses still in the
    // queue go out first.
    responder_com([resposta = std::move(resposta)](const PedidoRecebido&) { return resposta; });
}

void ServicoFalso::so_contar_pedidos() {
    std::lock_guard<std::mutex> trava(_estado->mutex);
    // Requests recorded earlier stay; from here on only the count grows, so `quantos_pedidos` can
    // exceed the size of `pedidos`.
    _estado->guardar_pedidos = false;
}

void ServicoFalso::responder_com(GeradorResposta gerador) {
    std::lock_guard<std::mutex> trava(_estado->mutex_gerador);
    _estado->gerador = std::move(gerador);
}

std::vector<PedidoRecebido> ServicoFalso::pedidos() const {
    std::lock_guard<std::mutex> trava(_estado->mutex);
    return _estado->pedidos;
}

std::vector<std::string> ServicoFalso::linhas_de_pedido() const {
    std::lock_guard<std::mutex> trava(_estado->mutex);
    std::vector<std::string> linhas;
    for (const auto& pedido : _estado->pedidos) linhas.push_back(pedido.linha);
    return linhas;
}

std::size_t ServicoFalso::quantos_pedidos() const {
    std::lock_guard<std::mutex> trava(_estado->mutex);
    return _estado->recebidos;
}

bool ServicoFalso::esperar_pedidos(std::size_t quantos, std::chrono::milliseconds limite) const {
    std::unique_lock<std::mutex> trava(_estado->mutex);
    // Compares with the total since the server started, not with new requests since the call, so
    // it returns at once if they have already arrived. False means the time ran out.
    return _estado->mudou.wait_for(trava, limite, [&] { return _estado->recebidos >= quantos; });
}

SoqueteLotado::SoqueteLotado() {
    soquete::iniciar();
    // Uma fila de conexões de tamanho 0 guarda uma conexão que ninguém aceita;
    // ocupada essa, o Linux descarta todo aperto de mão seguinte, e uma conexão
    // nova espera em SYN-SENT até o seu próprio limite de tempo.
    _ouvinte = soquete::ouvir("127.0.0.1", 0, 0);
    _porta = soquete::porta_local(_ouvinte);
    // Connects until one attempt fails to complete within 200 ms. Those that complete are kept
    // open, because they are what fills the queue.
    for (int tentativa = 0; tentativa < 16; ++tentativa) {
        const soquete::Descritor s = soquete::conectar_sem_esperar("127.0.0.1", _porta);
        // A socket also becomes writable when its connection fails, so being writable is not
        // enough and the connection is checked too.
        if (soquete::esperar_escrita(s, 200ms) && soquete::conectado(s)) {
            _ocupantes.push_back(s);
            continue;
        }
        soquete::fechar(s);  // esta ficou presa: a fila está cheia
        return;
    }
    // A constructor that throws gets no destructor call, so the sockets are released by hand.
    for (const auto s : _ocupantes) soquete::fechar(s);
    soquete::fechar(_ouvinte);
    throw std::runtime_error("a fila de conexões do soquete lotado não enche");
}

SoqueteLotado::~SoqueteLotado() {
    for (const auto s : _ocupantes) soquete::fechar(s);
    soquete::fechar(_ouvinte);
}

std::uint16_t SoqueteLotado::porta() const { return _porta; }

std::uint16_t porta_recusada() {
    // Ligado, nunca escutando e nunca fechado: ninguém mais pode tomar a porta e
    // começar a escutar nela enquanto os testes rodam.
    static const soquete::Descritor reservado = [] {
        soquete::iniciar();
        return soquete::reservar_porta("127.0.0.1");
    }();
    // The reservation is made on the first call only; later calls give the same port.
    return soquete::porta_local(reservado);
}

std::string endereco_pedido(const std::string& linha) {
    const auto inicio = linha.find(' ');
    if (inicio == std::string::npos) return {};
    auto fim = linha.find(' ', inicio + 1);
    if (fim == std::string::npos) fim = linha.size();
    std::string alvo = linha.substr(inicio + 1, fim - inicio - 1);
    alvo = alvo.substr(0, alvo.find('?'));
    const auto barra = alvo.rfind('/');
    return barra == std::string::npos ? alvo : alvo.substr(barra + 1);
}

std::string corpo_sucesso(const std::string& query) {
    // The ordered variant writes the members in the order listed here, where the plain json type
    // would sort them by name.
    const nlohmann::ordered_json corpo = {
        {"status", "success"},
        {"country", "Brasil"},
        {"regionName", "São Paulo"},
        {"city", "São Paulo"},
        {"zip", "01310-100"},
        {"lat", -23.5475},
        {"lon", -46.6361},
        {"timezone", "America/Sao_Paulo"},
        {"isp", "Provedor Exemplo Ltda"},
        {"org", "Organização Exemplo"},
        {"query", query},
    };
    // The query comes from the request line and may hold any bytes; with `replace`, invalid UTF-8
    // becomes the replacement character, where the default handler would throw.
    return corpo.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace lumiral::teste
