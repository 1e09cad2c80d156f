// The ten result fields, in display order, with their Portuguese labels.
#pragma once

#include <array>
#include <string_view>

namespace lumiral {

struct CampoResultado {
    std::string_view nome;    ///< field name, as read from a ResultadoIP
    std::string_view rotulo;  ///< label shown beside the field and in copied text
};

/// The window's result panel and the copied text follow this order; `ip` is first.
inline constexpr std::array<CampoResultado, 10> RESULTADO_CAMPOS{{
    {"ip", "IP consultado"},
    {"pais", "País"},
    {"regiao", "Região ou estado"},
    {"cidade", "Cidade"},
    {"cep", "CEP"},
    {"latitude", "Latitude"},
    {"longitude", "Longitude"},
    {"fuso_horario", "Fuso horário"},
    {"isp", "ISP ou provedor"},
    {"organizacao", "Organização"},
}};

}  // namespace lumiral
