// As poucas funções da libcurl que uma consulta usa, numa tabela tipada. No
// Linux a libcurl do sistema é aberta pelo soname, para que valham as
// atualizações de segurança do Debian; no Windows ela vem embutida.
#pragma once

#include <chrono>

#include <curl/curl.h>

namespace lumiral {

/// Os pontos de entrada da libcurl, com os tipos da ABI da libcurl.so.4.
struct FuncoesCurl {
    CURLcode (*global_init)(long flags);
    curl_version_info_data* (*version_info)(CURLversion versao);
    CURL* (*easy_init)();
    CURLcode (*easy_setopt)(CURL* curl, CURLoption opcao, ...);
    CURLcode (*easy_perform)(CURL* curl);
    CURLcode (*easy_getinfo)(CURL* curl, CURLINFO informacao, ...);
    void (*easy_cleanup)(CURL* curl);
};

/// Abre a libcurl e começa a inicializá-la: numa linha de execução própria onde
/// a inicialização pode travar (a do sistema lê arquivos de configuração que
/// podem nunca responder), aqui onde não pode. False quando ela não abre, falta
/// uma função ou (inicializada aqui) não serve. As chamadas seguintes repetem.
bool preparar_curl();

/// A libcurl inicializada e capaz de falar HTTP, ou nullptr; espera o tempo que
/// for preciso (e inicializa aqui, se ninguém começou). Depois de encerrar_curl,
/// uma inicialização que não começou não começa mais.
const FuncoesCurl* curl_pronta();

/// O que uma consulta sabe da libcurl até `prazo`.
struct CurlAguardada {
    /// Se a inicialização da libcurl tinha terminado até então; se não, ela
    /// ainda pode estar em andamento (ou travada).
    bool decidida = false;
    /// As funções, quando a inicialização terminou com a libcurl utilizável.
    const FuncoesCurl* funcoes = nullptr;
};

/// Espera a inicialização até `prazo`. Quando ninguém a começou (não havia como
/// criar uma linha de execução), começa-a numa própria ou, sem como, nesta.
CurlAguardada esperar_curl(std::chrono::steady_clock::time_point prazo);

/// Ver encerrar_cliente_http.
bool encerrar_curl();

/// Um easy handle. As opções vão por chamadas tipadas: um ponteiro onde cabe um
/// número não compila, como as verificações da libcurl ligada apontariam.
class SessaoCurl {
public:
    /// `curl` tem de ser o que curl_pronta ou esperar_curl devolveu.
    explicit SessaoCurl(const FuncoesCurl& curl);
    ~SessaoCurl();
    SessaoCurl(const SessaoCurl&) = delete;
    SessaoCurl& operator=(const SessaoCurl&) = delete;

    explicit operator bool() const { return _curl != nullptr; }

    CURLcode definir(CURLoption opcao, long valor) const;
    CURLcode definir(CURLoption opcao, const char* valor) const;
    CURLcode definir(CURLoption opcao, void* valor) const;
    CURLcode definir(CURLoption opcao, curl_write_callback valor) const;
    /// curl_off_t é um long em alguns sistemas: um nome à parte.
    CURLcode definir_tamanho(CURLoption opcao, curl_off_t valor) const;

    CURLcode executar() const;
    /// 0 quando não houve resposta.
    long status_http() const;

private:
    const FuncoesCurl& _funcoes;
    CURL* _curl;
};

}  // namespace lumiral
