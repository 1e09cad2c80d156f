// Um serviço de geolocalização falso para os testes: um pequeno servidor
// HTTP/1.1 de verdade no loopback, cujas respostas o teste roteiriza uma a uma
// e que registra cada pedido que recebe.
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

/// Uma resposta roteirizada. Os valores padrão dão "200 OK" com corpo vazio.
struct RespostaFalsa {
    int status = 200;
    std::string motivo = "OK";
    std::string corpo;
    std::vector<std::pair<std::string, std::string>> cabecalhos;  ///< cabeçalhos extras, em ordem
    bool sem_content_length = false;          ///< sem Content-Length: o fechamento termina o corpo
    std::chrono::milliseconds atraso{0};      ///< espera isto depois do pedido antes de responder
    std::chrono::milliseconds gotejamento{0}; ///< > 0: envia a resposta inteira um byte por intervalo
    bool nunca_responder = false;  ///< lê o pedido e fica calado até o servidor parar ou o cliente ir embora
    bool fechar_sem_resposta = false;  ///< lê o pedido e fecha sem enviar um byte
    std::string bruto;  ///< não vazio: estes bytes exatos são a resposta inteira, e depois o fechamento

    /// Um corpo enviado bloco a bloco depois do resto da resposta, sem nunca
    /// estar inteiro na memória: sem fim, ou de dezenas de megabytes.
    struct Repeticao {
        std::string bloco;
        std::size_t vezes = 0;                   ///< 0: enquanto o cliente ler
        bool em_pedacos = false;                 ///< cada bloco como um pedaço de "chunked", e o pedaço final
        std::chrono::milliseconds intervalo{0};  ///< espera depois de cada bloco
    };
    std::optional<Repeticao> repeticao;
    /// Um reset (RST) em vez de um fechamento ordenado.
    bool redefinir = false;

    static RespostaFalsa json(const std::string& corpo, int status = 200);
    /// Um status e um corpo, com Content-Type quando `tipo` não é vazio; a
    /// frase de motivo fica "OK", seja qual for o status.
    static RespostaFalsa texto(int status, const std::string& corpo, const std::string& tipo = "");
    static RespostaFalsa bruta(std::string bytes);
    static RespostaFalsa fechada();
};

struct PedidoRecebido {
    std::string linha;  ///< a linha do pedido, por exemplo "GET /json/8.8.8.8?fields=...&lang=pt-BR HTTP/1.1"
    std::vector<std::pair<std::string, std::string>> cabecalhos;  ///< como enviados, valores aparados
    std::string corpo;  ///< o corpo anunciado pelo Content-Length, se houver

    /// O primeiro cabeçalho com esse nome (sem diferenciar maiúsculas), ou nullptr.
    const std::string* cabecalho(const std::string& nome) const;
};

/// Escolhe a resposta de um pedido quando a fila acabou. Chamado depois que o
/// pedido é registrado e antes de qualquer envio, uma chamada de cada vez
/// (nunca ao mesmo tempo), e por isso não precisa de trava própria.
using GeradorResposta = std::function<RespostaFalsa(const PedidoRecebido&)>;

/// Escuta desde a construção; cada conexão recebe um pedido e uma resposta
/// (Connection: close), numa linha de execução própria. Para na destruição.
class ServicoFalso {
public:
    /// 0 = qualquer porta livre. Lança std::runtime_error quando não consegue escutar.
    explicit ServicoFalso(std::uint16_t porta = 0, const std::string& endereco = "127.0.0.1");
    /// Para na hora: fecha o ouvinte e toda conexão aberta, também as caladas
    /// ou gotejando, e espera o fim de cada linha de execução.
    ~ServicoFalso();
    ServicoFalso(const ServicoFalso&) = delete;
    ServicoFalso& operator=(const ServicoFalso&) = delete;

    std::uint16_t porta() const;
    /// "http://127.0.0.1:<porta>/json/{ip}" (um endereço IPv6 entre colchetes).
    std::string url_modelo() const;

    /// A resposta do próximo pedido, em fila.
    void responder(RespostaFalsa resposta);
    /// A resposta de todo pedido enquanto a fila estiver vazia. Até esta ou
    /// responder_com ser chamada: uma resposta de sucesso válida para o endereço
    /// pedido (o corpo_sucesso dele).
    void responder_sempre(RespostaFalsa resposta);
    /// Como responder_sempre, com a resposta feita para cada pedido.
    void responder_com(GeradorResposta gerador);
    /// Daqui em diante só conta os pedidos, sem guardá-los (pedidos() e
    /// linhas_de_pedido() ficam como estão): para milhares de consultas num
    /// processo que mede a própria memória.
    void so_contar_pedidos();

    std::vector<PedidoRecebido> pedidos() const;
    std::vector<std::string> linhas_de_pedido() const;
    std::size_t quantos_pedidos() const;
    bool esperar_pedidos(std::size_t quantos, std::chrono::milliseconds limite) const;

private:
    struct Estado;
    std::unique_ptr<Estado> _estado;
};

/// Um soquete escutando no loopback com a fila de conexões cheia, para que uma
/// conexão nova fique presa no aperto de mão (Linux): para o limite de conexão.
class SoqueteLotado {
public:
    SoqueteLotado();
    ~SoqueteLotado();
    SoqueteLotado(const SoqueteLotado&) = delete;
    SoqueteLotado& operator=(const SoqueteLotado&) = delete;
    std::uint16_t porta() const;

private:
    std::intptr_t _ouvinte;
    std::vector<std::intptr_t> _ocupantes;  // as conexões que enchem a fila
    std::uint16_t _porta = 0;
};

/// Uma porta em 127.0.0.1 onde nada escuta (conexão recusada). Ela fica
/// reservada, e portanto recusada, pelo resto do processo.
std::uint16_t porta_recusada();

/// O endereço pedido numa linha de pedido: o último trecho do caminho antes da
/// consulta ("GET /json/8.8.8.8?x HTTP/1.1" dá "8.8.8.8").
std::string endereco_pedido(const std::string& linha);

/// Um corpo de resposta de sucesso com os dez membros, para a "query" dada:
/// country "Brasil", regionName "São Paulo", city "São Paulo", zip
/// "01310-100", lat -23.5475, lon -46.6361, timezone "America/Sao_Paulo",
/// isp "Provedor Exemplo Ltda", org "Organização Exemplo".
std::string corpo_sucesso(const std::string& query = "8.8.8.8");

}  // namespace lumiral::teste
