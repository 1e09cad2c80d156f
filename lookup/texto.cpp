#include "lookup/texto.h"

namespace lumiral {

std::string_view aparar(std::string_view texto) {
    const auto inicio = texto.find_first_not_of(ESPACOS);
    if (inicio == std::string_view::npos) return {};
    const auto fim = texto.find_last_not_of(ESPACOS);
    return texto.substr(inicio, fim - inicio + 1);
}

}  // namespace lumiral
