// The HTTP client's back-end: the few libcurl functions that a lookup uses,
// reached through one typed table, and their load. Where libcurl is a system
// library (Linux) it is opened while the program runs, by its soname, so that
// starting the window loads none of its two dozen dependencies; where it is
// built into the program (Windows) the table points at the linked functions.
// One file per kind: biblioteca_curl_linux.cpp and
// biblioteca_curl_windows.cpp. Only cliente_http.h, consulta.cpp and the tests
// ask anything of it; it asks nothing of them.
#pragma once

#include <chrono>

#include <curl/curl.h>

namespace lumiral {

/// libcurl's entry points, with the types of the libcurl.so.4 ABI.
struct FuncoesCurl {
    CURLcode (*global_init)(long flags);
    curl_version_info_data* (*version_info)(CURLversion versao);
    CURL* (*easy_init)();
    CURLcode (*easy_setopt)(CURL* curl, CURLoption opcao, ...);
    CURLcode (*easy_perform)(CURL* curl);
    CURLcode (*easy_getinfo)(CURL* curl, CURLINFO informacao, ...);
    void (*easy_cleanup)(CURL* curl);
};

/// Whether libcurl can be expected to load, told without loading it when
/// that is cheap (biblioteca_curl_linux.cpp, biblioteca_curl_windows.cpp):
/// asked once at start, before the window exists, by cliente_http_disponivel.
bool curl_presente();

/// libcurl opened, initialised and able to speak HTTP, or nullptr. The first
/// call does the work on the calling thread (the start, where libcurl is
/// built in), unless a load is already under way in the background, which it
/// waits for however long it takes; every later call returns the same answer
/// at once. Safe from any thread. After encerrar_curl, a first call loads
/// nothing and returns nullptr.
const FuncoesCurl* curl_pronta();

/// Starts opening and initialising libcurl on a thread of its own, unless
/// that has started already or the program is ending; returns at once.
void carregar_curl_em_segundo_plano();

/// What a lookup learns of libcurl by `prazo`.
struct CurlAguardada {
    /// Whether libcurl's load was over by then; when not, it may still be
    /// under way (or stuck: its initialisation reads files that may hang).
    bool decidida = false;
    /// The functions, when the load ended with libcurl usable.
    const FuncoesCurl* funcoes = nullptr;
};

/// Waits until libcurl's load is over or `prazo` comes, whichever is first;
/// starts the load in the background when nobody has. Never loads on the
/// calling thread, so a load that never returns holds nobody past `prazo`.
CurlAguardada esperar_curl(std::chrono::steady_clock::time_point prazo);

/// Lets no load of libcurl start, and waits up to `limite` for one under
/// way; false when it is still under way (encerrar_cliente_http).
bool encerrar_curl(std::chrono::milliseconds limite);

/// One easy handle, released with the object; the options are set through
/// typed calls, so a pointer where a number belongs (or the reverse) does not
/// compile, as libcurl's own checks would have caught when linked.
class SessaoCurl {
public:
    /// `curl` must be what curl_pronta returned.
    explicit SessaoCurl(const FuncoesCurl& curl);
    ~SessaoCurl();
    SessaoCurl(const SessaoCurl&) = delete;
    SessaoCurl& operator=(const SessaoCurl&) = delete;

    /// False when libcurl could not make a handle.
    explicit operator bool() const { return _curl != nullptr; }

    CURLcode definir(CURLoption opcao, long valor) const;
    CURLcode definir(CURLoption opcao, const char* valor) const;
    CURLcode definir(CURLoption opcao, void* valor) const;
    CURLcode definir(CURLoption opcao, curl_write_callback valor) const;
    /// For the options that take a curl_off_t (a long too, on some systems).
    CURLcode definir_tamanho(CURLoption opcao, curl_off_t valor) const;

    CURLcode executar() const;
    /// The last answer's HTTP status; 0 when there was none.
    long status_http() const;

private:
    const FuncoesCurl& _funcoes;
    CURL* _curl;
};

}  // namespace lumiral
