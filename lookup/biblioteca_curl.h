// A implementação do cliente HTTP: as poucas funções da libcurl que uma
// consulta usa, alcançadas por uma tabela tipada, e a preparação delas. Onde a
// libcurl é uma biblioteca do sistema (Linux), ela é aberta pelo soname no
// início do programa, antes de a janela existir, para que a libcurl do Debian
// e as suas atualizações de segurança sejam as usadas; onde ela vem embutida
// no programa (Windows), a tabela aponta para as funções ligadas. Um arquivo
// para cada caso: biblioteca_curl_linux.cpp e biblioteca_curl_windows.cpp. Só
// o cliente HTTP e a consulta pedem algo a este cabeçalho; ele não pede nada
// a eles.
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

/// Abre a libcurl e resolve a tabela inteira, depois começa a inicializá-la:
/// onde a inicialização pode travar (a da libcurl do sistema lê arquivos de
/// configuração que podem nunca responder), numa linha de execução própria, e
/// a chamada volta na hora; onde não pode, aqui mesmo. False quando a libcurl
/// não abre, falta alguma função ou (inicializada aqui) ela não serve. Chamada
/// uma vez, no início do programa, antes de existir qualquer janela, por
/// cliente_http_disponivel; toda chamada seguinte repete a resposta.
bool preparar_curl();

/// A libcurl inicializada e capaz de falar HTTP, ou nullptr; espera pela
/// inicialização o tempo que for preciso (e a faz na linha de execução de
/// quem chama, se ninguém a começou). Pode ser chamada de qualquer linha de
/// execução. Depois de encerrar_curl, uma inicialização que não começou não
/// começa mais, e a resposta é nullptr.
const FuncoesCurl* curl_pronta();

/// O que uma consulta sabe da libcurl até `prazo`.
struct CurlAguardada {
    /// Se a inicialização da libcurl tinha terminado até então; se não, ela
    /// ainda pode estar em andamento (ou travada).
    bool decidida = false;
    /// As funções, quando a inicialização terminou com a libcurl utilizável.
    const FuncoesCurl* funcoes = nullptr;
};

/// Espera até a inicialização da libcurl terminar ou `prazo` chegar, o que vier
/// primeiro. Quando ninguém a começou (não havia como criar uma linha de
/// execução no início), começa-a numa linha de execução própria, ou, se ainda
/// não há como, na de quem chama.
CurlAguardada esperar_curl(std::chrono::steady_clock::time_point prazo);

/// Não deixa começar mais nenhuma inicialização da libcurl e diz, sem esperar,
/// se nenhuma está em andamento (encerrar_cliente_http).
bool encerrar_curl();

/// Um easy handle, liberado junto com o objeto; as opções são definidas por
/// chamadas tipadas, de modo que um ponteiro onde cabe um número (ou o
/// contrário) não compila, como as verificações da própria libcurl
/// apontariam com ela ligada ao programa.
class SessaoCurl {
public:
    /// `curl` tem de ser o que curl_pronta ou esperar_curl devolveu.
    explicit SessaoCurl(const FuncoesCurl& curl);
    ~SessaoCurl();
    SessaoCurl(const SessaoCurl&) = delete;
    SessaoCurl& operator=(const SessaoCurl&) = delete;

    /// False quando a libcurl não conseguiu criar um handle.
    explicit operator bool() const { return _curl != nullptr; }

    CURLcode definir(CURLoption opcao, long valor) const;
    CURLcode definir(CURLoption opcao, const char* valor) const;
    CURLcode definir(CURLoption opcao, void* valor) const;
    CURLcode definir(CURLoption opcao, curl_write_callback valor) const;
    /// Para as opções que recebem um curl_off_t (também um long, em alguns
    /// sistemas).
    CURLcode definir_tamanho(CURLoption opcao, curl_off_t valor) const;

    CURLcode executar() const;
    /// O status HTTP da última resposta; 0 quando não houve nenhuma.
    long status_http() const;

private:
    const FuncoesCurl& _funcoes;
    CURL* _curl;
};

}  // namespace lumiral
