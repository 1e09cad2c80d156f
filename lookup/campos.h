// The result fields, in display order: the one table from which the record,
// the request, the result panel, the copied text and the spoken summary are
// all made. Adding a field is adding a row.
#pragma once

#include <array>
#include <string_view>

namespace lumiral {

struct CampoResultado {
    std::string_view nome;    ///< field name, as read from a ResultadoIP
    std::string_view rotulo;  ///< label shown beside the field and in copied text
    std::string_view membro;  ///< the member of the service's answer that fills it
    /// The words that introduce the field's text in the spoken summary;
    /// empty for a field that the summary leaves out.
    std::string_view no_resumo;
};

/// The window's result panel and the copied text follow this order; `ip` is first.
inline constexpr std::array<CampoResultado, 10> RESULTADO_CAMPOS{{
    {"ip", "IP consultado", "query", "IP "},
    {"pais", "País", "country", "País: "},
    {"regiao", "Região ou estado", "regionName", "Região ou estado: "},
    {"cidade", "Cidade", "city", "Cidade: "},
    {"cep", "CEP", "zip", ""},
    {"latitude", "Latitude", "lat", ""},
    {"longitude", "Longitude", "lon", ""},
    {"fuso_horario", "Fuso horário", "timezone", ""},
    {"isp", "ISP ou provedor", "isp", "Provedor: "},
    {"organizacao", "Organização", "org", ""},
}};

}  // namespace lumiral
