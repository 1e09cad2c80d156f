// A implementação do cliente HTTP: as poucas funções da libcurl que uma
// consulta usa, alcançadas por uma tabela tipada, e a carga delas. Onde a
// libcurl é uma biblioteca do sistema (Linux), ela é aberta pelo soname
// enquanto o programa roda, para que abrir a janela não carregue nenhuma das
// suas duas dúzias de dependências; onde ela vem embutida no programa
// (Windows), a tabela aponta para as funções ligadas. Um arquivo para cada
// caso: biblioteca_curl_linux.cpp e biblioteca_curl_windows.cpp. Só
// cliente_http.cpp, consulta.cpp e os testes pedem algo a este cabeçalho; ele
// não pede nada a eles.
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

/// Se é de esperar que a libcurl carregue, dito sem carregá-la quando isso sai
/// barato (biblioteca_curl_linux.cpp, biblioteca_curl_windows.cpp):
/// perguntado uma vez ao iniciar, antes de a janela existir, por
/// cliente_http_disponivel.
bool curl_presente();

/// A libcurl aberta, inicializada e capaz de falar HTTP, ou nullptr. A
/// primeira chamada faz o trabalho na linha de execução de quem chama (o
/// início do programa, onde a libcurl vem embutida), a não ser que já haja
/// uma carga em andamento em segundo plano, pela qual ela espera o tempo que
/// for preciso; toda chamada seguinte devolve na hora a mesma resposta. Pode
/// ser chamada de qualquer linha de execução. Depois de encerrar_curl, uma
/// primeira chamada não carrega nada e devolve nullptr.
const FuncoesCurl* curl_pronta();

/// Começa a abrir e inicializar a libcurl numa linha de execução própria, a
/// não ser que isso já tenha começado ou que o programa esteja terminando;
/// volta na hora.
void carregar_curl_em_segundo_plano();

/// O que uma consulta sabe da libcurl até `prazo`.
struct CurlAguardada {
    /// Se a carga da libcurl tinha terminado até então; se não, ela ainda
    /// pode estar em andamento (ou travada: a inicialização lê arquivos que
    /// podem não responder).
    bool decidida = false;
    /// As funções, quando a carga terminou com a libcurl utilizável.
    const FuncoesCurl* funcoes = nullptr;
};

/// Espera até a carga da libcurl terminar ou `prazo` chegar, o que vier
/// primeiro; inicia a carga em segundo plano quando ninguém a iniciou. Nunca
/// carrega na linha de execução de quem chama, para que uma carga que nunca
/// volta não prenda ninguém além de `prazo`.
CurlAguardada esperar_curl(std::chrono::steady_clock::time_point prazo);

/// Não deixa começar nenhuma carga da libcurl e espera até `limite` por uma
/// em andamento; false quando ela ainda está em andamento
/// (encerrar_cliente_http).
bool encerrar_curl(std::chrono::milliseconds limite);

/// Um easy handle, liberado junto com o objeto; as opções são definidas por
/// chamadas tipadas, de modo que um ponteiro onde cabe um número (ou o
/// contrário) não compila, como as verificações da própria libcurl
/// apontariam com ela ligada ao programa.
class SessaoCurl {
public:
    /// `curl` tem de ser o que curl_pronta devolveu.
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
