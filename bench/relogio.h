// The one clock of every measurement: monotonic, in milliseconds.
#pragma once

#include <chrono>

namespace lumiral::desempenho {

inline double agora_ms() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace lumiral::desempenho
