// /proc for the processes; the session bus for the accessibility flag.
#include "speech/leitor_de_tela.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>

#include <gio/gio.h>

namespace lumiral {

namespace {

constexpr const char* BARRAMENTO_A11Y = "org.a11y.Bus";
constexpr const char* OBJETO_A11Y = "/org/a11y/bus";
constexpr const char* INTERFACE_STATUS = "org.a11y.Status";
constexpr const char* PROPRIEDADE_LEITOR = "ScreenReaderEnabled";
// The question is asked on the UI thread before each text: never wait long.
constexpr int LIMITE_DBUS_MS = 250;

bool _e_leitor(const std::string& nome) {
    return std::find(LEITORES_DE_TELA.begin(), LEITORES_DE_TELA.end(), nome) != LEITORES_DE_TELA.end();
}

bool _flag_de_leitor_ligada() {
    // Without a session bus of our own, asking for one would start one.
    const char* endereco = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!endereco || !*endereco) return false;
    GDBusConnection* conexao = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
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
    g_object_unref(conexao);
    return ligada;
}

bool _processo_de_leitor_ativo() {
    DIR* procs = opendir("/proc");
    if (!procs) return false;
    const uid_t eu = getuid();
    bool achou = false;
    while (!achou) {
        const dirent* entrada = readdir(procs);
        if (!entrada) break;
        const std::string pid = entrada->d_name;
        if (pid.empty() || !std::all_of(pid.begin(), pid.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            continue;
        }
        const std::string pasta = "/proc/" + pid;
        struct stat dono;
        if (stat(pasta.c_str(), &dono) != 0 || dono.st_uid != eu) continue;
        std::ifstream comm(pasta + "/comm");
        std::string nome;
        if (std::getline(comm, nome) && _e_leitor(nome)) {
            // A zombie has ended; it speaks no more.
            std::ifstream estado(pasta + "/stat");
            std::string linha;
            std::getline(estado, linha);
            const auto fecha = linha.rfind(')');
            achou = fecha == std::string::npos || linha.size() < fecha + 3 || linha[fecha + 2] != 'Z';
        }
    }
    closedir(procs);
    return achou;
}

}  // namespace

bool leitor_de_tela_ativo() { return _processo_de_leitor_ativo() || _flag_de_leitor_ligada(); }

}  // namespace lumiral
