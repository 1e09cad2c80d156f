/*
 * Runs one lookup from the typed text to a ResultadoIP: wait for libcurl, validate the address,
 * build the URL, make a single GET and read the JSON reply. One deadline, fixed on entry, covers
 * both the wait for libcurl and the transfer. Trouble detected here is thrown as FalhaConsulta,
 * except an address the service calls invalid, which becomes ErroEntrada.
 */
#include "lookup/consulta.h"

#include "lookup/biblioteca_curl.h"
#include "lookup/cliente_http.h"
#include "lookup/consulta_interna.h"
#include "lookup/erros.h"
#include "lookup/texto.h"
#include "lookup/validar_ip.h"
#include "lookup/valor_json.h"

namespace lumiral {

namespace {

constexpr std::string_view MARCADOR_IP = "{ip}";
constexpr const char* AGENTE = "LumiralAcessivel/" LUMIRAL_VERSAO;

bool _status_de_erro(long status) { return status >= 400 && status <= 599; }

// Uma chave ou um valor serializados como application/x-www-form-urlencoded.
std::string _codificar_formulario(std::string_view texto) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string saida;
    // The unsigned type keeps c >> 4 between 0 and 15 for UTF-8 bytes above 0x7F; a signed char
    // could give a negative index into HEX.
    for (unsigned char c : texto) {
        const bool livre = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '*' || c == '-' || c == '.' || c == '_';
        if (livre) {
            saida += static_cast<char>(c);
        } else if (c == ' ') {
            saida += '+';
        } else {
            // A comma, 0x2C, takes HEX[2] and HEX[12] and comes out as %2C.
            saida += '%';
            saida += HEX[c >> 4];
            saida += HEX[c & 0xF];
        }
    }
    return saida;
}

// Devolver menos bytes que os recebidos aborta a troca.
std::size_t _receber(char* dados, std::size_t tamanho, std::size_t quantos, void* contexto) {
    auto& corpo = *static_cast<std::string*>(contexto);
    const std::size_t bytes = tamanho * quantos;
    // A body of exactly LIMITE_CORPO_BYTES still passes; one byte more returns 0, which libcurl
    // reports as a write error and _falhar_troca turns into MENSAGEM_ERRO_SERVICO.
    if (corpo.size() + bytes > LIMITE_CORPO_BYTES) return 0;
    corpo.append(dados, bytes);
    return bytes;
}

[[noreturn]] void _falhar_troca(CURLcode codigo) {
    switch (codigo) {
        case CURLE_OPERATION_TIMEDOUT:
            throw FalhaConsulta(std::string(MENSAGEM_TEMPO_ESGOTADO));
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_CONNECT:
            throw FalhaConsulta(std::string(MENSAGEM_SEM_CONEXAO));
        default:
            throw FalhaConsulta(std::string(MENSAGEM_ERRO_SERVICO));
    }
}

// Uma opção que a libcurl recusa (nova demais para ela, por exemplo) deixaria
// um pedido diferente do pretendido: em vez disso, a consulta para.
void _exigir(CURLcode codigo) {
    if (codigo != CURLE_OK) throw FalhaConsulta(std::string(MENSAGEM_ERRO_SERVICO));
}

// Devolve o status e preenche o corpo.
long _obter(const FuncoesCurl& funcoes, const std::string& url, std::chrono::steady_clock::time_point prazo,
            std::string& corpo) {
    const SessaoCurl curl(funcoes);
    if (!curl) throw FalhaConsulta(std::string(MENSAGEM_ERRO_SERVICO));
    const auto resta = std::chrono::duration_cast<std::chrono::milliseconds>(prazo - std::chrono::steady_clock::now());
    // libcurl reads a timeout of 0 as no limit, so a deadline already past, or less than a
    // millisecond away and truncated to 0, has to fail before the option is set.
    if (resta.count() <= 0) throw FalhaConsulta(std::string(MENSAGEM_TEMPO_ESGOTADO));
    std::string recebido;
    _exigir(curl.definir(CURLOPT_URL, url.c_str()));
    _exigir(curl.definir(CURLOPT_HTTPGET, 1L));
    _exigir(curl.definir(CURLOPT_PROTOCOLS_STR, "http"));
    // A redirect is not followed: its 3xx status is no error for _status_de_erro, so its body goes
    // on to the JSON parser.
    _exigir(curl.definir(CURLOPT_FOLLOWLOCATION, 0L));
    _exigir(curl.definir(CURLOPT_NOSIGNAL, 1L));  // roda numa linha de execução de trabalho
    // If waiting for libcurl took 3 s of a 10 s limit, at most 7000 ms are left for the transfer.
    _exigir(curl.definir(CURLOPT_TIMEOUT_MS, static_cast<long>(resta.count())));
    _exigir(curl.definir_tamanho(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(LIMITE_CORPO_BYTES)));
    _exigir(curl.definir(CURLOPT_PROXY, ""));  // nenhum proxy tirado do ambiente
    _exigir(curl.definir(CURLOPT_USERAGENT, AGENTE));
    _exigir(curl.definir(CURLOPT_WRITEFUNCTION, &_receber));
    // _receber appends through this pointer, so recebido has to stay alive until executar returns.
    _exigir(curl.definir(CURLOPT_WRITEDATA, static_cast<void*>(&recebido)));

    const CURLcode codigo = curl.executar();
    if (codigo != CURLE_OK) _falhar_troca(codigo);
    // Assigned only after a complete transfer, so a failed one leaves the caller's string
    // untouched.
    corpo = std::move(recebido);
    return curl.status_http();
}

}  // namespace

std::string _montar_url(std::string_view url_modelo, std::string_view ip_canonico) {
    std::string url(url_modelo);
    const auto marcador = url.find(MARCADOR_IP);
    if (marcador != std::string::npos) url.replace(marcador, MARCADOR_IP.size(), ip_canonico);
    // The "?" is added unconditionally, so the template must not bring a query of its own. The
    // commas in API_FIELDS become %2C, while the hyphen in pt-BR stays as it is.
    return url + "?" + _codificar_formulario("fields") + "=" + _codificar_formulario(API_FIELDS) + "&" +
           _codificar_formulario("lang") + "=" + _codificar_formulario(API_LANG);
}

ResultadoIP _interpretar_resposta(long status_http, std::string_view corpo) {
    if (_status_de_erro(status_http)) throw FalhaConsulta(std::string(MENSAGEM_ERRO_SERVICO));

    // With exceptions turned off in the third argument, malformed text gives a discarded value,
    // tested next, instead of a parser exception.
    nlohmann::json dados = nlohmann::json::parse(corpo, nullptr, false);
    if (dados.is_discarded()) throw FalhaConsulta(std::string(MENSAGEM_RESPOSTA_INVALIDA));
    if (!dados.is_object() || dados.empty()) throw FalhaConsulta(std::string(MENSAGEM_RESPOSTA_VAZIA));

    const auto status = dados.find(MEMBRO_STATUS);
    // is_string has to come before get_ref, which throws when the member holds another type.
    const bool sucesso = status != dados.end() && status->is_string() &&
                         status->get_ref<const std::string&>() == "success";
    if (!sucesso) {
        const auto achado = dados.find(MEMBRO_MENSAGEM);
        const std::string motivo = valor_ou_indisponivel(achado == dados.end() ? nullptr : &*achado);
        std::string minusculo = motivo;
        // Folds ASCII letters only, whatever the locale, so "Invalid Query" matches too; motivo
        // keeps its original case for the message below.
        for (char& c : minusculo) {
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        }
        if (minusculo == "invalid query") throw ErroEntrada(std::string(MENSAGEM_IP_INVALIDO));
        // Qualquer coisa no caminho pode escrever o motivo: só uma forma dele
        // limitada e numa linha só chega à linha de status, à caixa de
        // mensagem e à fala.
        throw FalhaConsulta(std::string(PREFIXO_MOTIVO) + texto_de_fora(motivo) + ".");
    }
    return ResultadoIP::de_api(dados);
}

ResultadoIP _consultar_ip_em(std::string_view url_modelo, std::string_view ip_texto,
                             std::chrono::milliseconds limite) {
    // O limite de tempo conta a partir daqui, incluída uma inicialização da
    // libcurl ainda em andamento.
    const auto prazo = std::chrono::steady_clock::now() + limite;
    // Antes de tudo, inclusive de um endereço vazio.
    if (!cliente_http_disponivel()) throw FalhaConsulta(mensagem_cliente_http_ausente());
    const CurlAguardada curl = esperar_curl(prazo);
    // funcoes is also nullptr while the initialization is undecided, so this test comes first; in
    // the other order a slow start would be reported as a missing library.
    if (!curl.decidida) throw FalhaConsulta(std::string(MENSAGEM_TEMPO_ESGOTADO));
    if (!curl.funcoes) throw FalhaConsulta(mensagem_cliente_http_ausente());
    const std::string canonico = validar_ip(ip_texto);
    std::string corpo;
    const long status = _obter(*curl.funcoes, _montar_url(url_modelo, canonico), prazo, corpo);
    return _interpretar_resposta(status, corpo);
}

ResultadoIP _consultar_ip_em(std::string_view url_modelo, std::string_view ip_texto) {
    return _consultar_ip_em(url_modelo, ip_texto, std::chrono::seconds(REQUEST_TIMEOUT_SECONDS));
}

ResultadoIP consultar_ip(std::string_view ip_texto) { return _consultar_ip_em(API_URL, ip_texto); }

}  // namespace lumiral
