// A memória e os descritores deste processo, lidos do /proc (Linux).
#pragma once

#include <dirent.h>

#include <fstream>
#include <string>

namespace lumiral::teste {

/// Um valor em kB de /proc/self/status ("VmRSS", "VmHWM"...); -1 se não houver.
inline long status_kb(const std::string& chave) {
    std::ifstream status("/proc/self/status");
    std::string linha;
    while (std::getline(status, linha)) {
        if (linha.rfind(chave + ":", 0) == 0) return std::stol(linha.substr(chave.size() + 1));
    }
    return -1;
}

/// Volta o pico da memória residente (VmHWM) à atual, que devolve.
inline long zerar_pico_kb() {
    std::ofstream("/proc/self/clear_refs") << "5";
    return status_kb("VmRSS");
}

/// Quantos descritores o processo tem abertos; -1 se não der para contar.
inline long descritores_abertos() {
    DIR* pasta = opendir("/proc/self/fd");
    if (!pasta) return -1;
    long quantos = 0;
    while (const dirent* entrada = readdir(pasta)) {
        if (entrada->d_name[0] != '.') ++quantos;
    }
    closedir(pasta);
    return quantos - 1;  // o descritor da própria listagem
}

}  // namespace lumiral::teste
