// Uma propriedade violada termina a execução como uma falha grave, que o
// libFuzzer guarda como artefato junto com a entrada que a causou.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace lumiral::fuzz {

inline void exigir(bool condicao, const char* propriedade, std::string_view detalhe = {}) {
    if (condicao) return;
    std::fprintf(stderr, "propriedade violada: %s\n", propriedade);
    if (!detalhe.empty()) std::fprintf(stderr, "  %.*s\n", static_cast<int>(detalhe.size()), detalhe.data());
    std::abort();
}

}  // namespace lumiral::fuzz
