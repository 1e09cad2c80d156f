#include "speech/leitor_de_tela.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include <gio/gio.h>

namespace lumiral {

namespace {

constexpr const char* BARRAMENTO_A11Y = "org.a11y.Bus";
constexpr const char* OBJETO_A11Y = "/org/a11y/bus";
constexpr const char* INTERFACE_STATUS = "org.a11y.Status";
constexpr const char* PROPRIEDADE_LEITOR = "ScreenReaderEnabled";
// Cada pergunta ao barramento de acessibilidade: um texto espera no máximo
// este tanto para ser falado ou deixado de lado.
constexpr int LIMITE_DBUS_MS = 250;
// Depois disto (um barramento que aceita e nunca responde), a conexão é
// abandonada e não é tentada de novo.
constexpr int LIMITE_CONEXAO_MS = 2000;

// ---------------------------------------------------------------------------
// Processos

/// Quantos bytes de /proc/PID/ARQUIVO foram lidos (0 em qualquer falha).
std::size_t _ler(int proc, const char* pid, const char* arquivo, char* dados, std::size_t tamanho) {
    char caminho[48];
    std::snprintf(caminho, sizeof caminho, "%s/%s", pid, arquivo);
    const int descritor = openat(proc, caminho, O_RDONLY | O_CLOEXEC);
    if (descritor < 0) return 0;
    const ssize_t lidos = read(descritor, dados, tamanho);
    close(descritor);
    return lidos > 0 ? static_cast<std::size_t>(lidos) : 0;
}

/// Um zumbi não fala mais. O nome vem de comm, o menor arquivo que o traz; só o
/// processo de um leitor de telas é examinado além disso.
bool _e_leitor_vivo(int proc, const char* pid, uid_t eu) {
    char dados[128];
    std::size_t lidos = _ler(proc, pid, "comm", dados, sizeof dados);
    if (lidos > 0 && dados[lidos - 1] == '\n') --lidos;
    const std::string_view nome(dados, lidos);
    if (std::find(LEITORES_DE_TELA.begin(), LEITORES_DE_TELA.end(), nome) == LEITORES_DE_TELA.end()) return false;
    struct stat dono;
    if (fstatat(proc, pid, &dono, 0) != 0 || dono.st_uid != eu) return false;
    // "PID (nome) S ...": o estado vem depois do último ")", já que o nome
    // pode conter um.
    const std::string_view estado(dados, _ler(proc, pid, "stat", dados, sizeof dados));
    const auto fecha = estado.rfind(')');
    if (fecha == std::string_view::npos || fecha + 2 >= estado.size()) return true;
    return estado[fecha + 2] != 'Z' && estado[fecha + 2] != 'X';
}

bool _so_digitos(const char* texto) {
    if (!*texto) return false;
    for (; *texto; ++texto) {
        if (*texto < '0' || *texto > '9') return false;
    }
    return true;
}

// Olhado antes de qualquer varredura: enquanto ele roda, a resposta custa um
// só processo.
char _ultimo_leitor[32] = "";

bool _processo_de_leitor_ativo() {
    const int proc = open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (proc < 0) return false;
    const uid_t eu = getuid();
    bool achou = _ultimo_leitor[0] && _e_leitor_vivo(proc, _ultimo_leitor, eu);
    if (!achou) {
        _ultimo_leitor[0] = '\0';
        // A pasta ganha um descritor próprio: closedir o fecha.
        if (DIR* procs = fdopendir(dup(proc))) {
            while (const dirent* entrada = readdir(procs)) {
                const std::string_view pid = entrada->d_name;
                if (pid.size() >= sizeof _ultimo_leitor || !_so_digitos(entrada->d_name) ||
                    !_e_leitor_vivo(proc, entrada->d_name, eu)) {
                    continue;
                }
                pid.copy(_ultimo_leitor, pid.size());
                _ultimo_leitor[pid.size()] = '\0';
                achou = true;
                break;
            }
            closedir(procs);
        }
    }
    close(proc);
    return achou;
}

// ---------------------------------------------------------------------------
// O barramento de sessão

/// Uma só conexão na vida do programa, feita pelo GIO em segundo plano e
/// esperada uma vez, num contexto próprio.
struct Barramento {
    bool pedido = false;
    GMainContext* contexto = nullptr;  ///< onde uma resposta atrasada é entregue
    GDBusConnection* conexao = nullptr;
};
// Mantido até o processo terminar, como a conexão.
Barramento _barramento;

void _conexao_feita(GObject*, GAsyncResult* resultado, gpointer dados) {
    auto* feita = static_cast<bool*>(dados);
    GDBusConnection* conexao = g_dbus_connection_new_for_address_finish(resultado, nullptr);
    if (*feita) {
        // Já abandonada: uma conexão que chegou tarde demais não é usada.
        if (conexao) g_object_unref(conexao);
        delete feita;
        return;
    }
    *feita = true;
    _barramento.conexao = conexao;
}

gboolean _fim_do_prazo(gpointer dados) {
    *static_cast<bool*>(dados) = true;
    return G_SOURCE_REMOVE;
}

void _conectar_ao_barramento() {
    _barramento.pedido = true;
    // Sem um barramento de sessão nosso, pedir um iniciaria um.
    const char* endereco = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!endereco || !*endereco) return;
    GMainContext* contexto = _barramento.contexto = g_main_context_new();
    GCancellable* cancelar = g_cancellable_new();
    // Compartilhado com a resposta, que pode chegar depois que a espera
    // desistiu dela (os 25 s do próprio GIO para um barramento que nunca
    // responde ao Hello): nesse caso, é a resposta que o libera.
    auto* feita = new bool(false);
    bool esgotado = false;
    g_main_context_push_thread_default(contexto);
    g_dbus_connection_new_for_address(
        endereco,
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, cancelar, _conexao_feita, feita);
    GSource* prazo = g_timeout_source_new(static_cast<guint>(LIMITE_CONEXAO_MS));
    g_source_set_callback(prazo, _fim_do_prazo, &esgotado, nullptr);
    g_source_attach(prazo, contexto);
    while (!*feita && !esgotado) g_main_context_iteration(contexto, TRUE);
    g_source_destroy(prazo);
    g_source_unref(prazo);
    if (*feita) {
        delete feita;
    } else {
        *feita = true;
        g_cancellable_cancel(cancelar);
    }
    g_main_context_pop_thread_default(contexto);
    g_object_unref(cancelar);
}

GDBusConnection* _conexao_do_barramento() {
    if (!_barramento.pedido) _conectar_ao_barramento();
    if (!_barramento.conexao || g_dbus_connection_is_closed(_barramento.conexao)) return nullptr;
    return _barramento.conexao;
}

bool _flag_de_leitor_ligada() {
    GDBusConnection* conexao = _conexao_do_barramento();
    if (!conexao) return false;
    bool ligada = false;
    GVariant* resposta = g_dbus_connection_call_sync(
        conexao, BARRAMENTO_A11Y, OBJETO_A11Y, "org.freedesktop.DBus.Properties", "Get",
        g_variant_new("(ss)", INTERFACE_STATUS, PROPRIEDADE_LEITOR), G_VARIANT_TYPE("(v)"),
        G_DBUS_CALL_FLAGS_NO_AUTO_START, LIMITE_DBUS_MS, nullptr, nullptr);
    if (resposta) {
        GVariant* valor = nullptr;
        g_variant_get(resposta, "(v)", &valor);
        if (valor && g_variant_is_of_type(valor, G_VARIANT_TYPE_BOOLEAN)) ligada = g_variant_get_boolean(valor);
        if (valor) g_variant_unref(valor);
        g_variant_unref(resposta);
    }
    return ligada;
}

}  // namespace

bool leitor_de_tela_ativo() { return _processo_de_leitor_ativo() || _flag_de_leitor_ligada(); }

}  // namespace lumiral
