// O único relógio de todas as medições: monotônico, em milissegundos.
#pragma once

#include <chrono>

namespace lumiral::desempenho {

inline double agora_ms() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace lumiral::desempenho
