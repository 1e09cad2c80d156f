// Os campos do resultado, na ordem em que aparecem: a única tabela de que
// saem o registro, o pedido, o painel do resultado, o texto copiado e o resumo
// falado. Acrescentar um campo é acrescentar uma linha.
#pragma once

#include <array>
#include <string_view>

namespace lumiral {

struct CampoResultado {
    std::string_view nome;    ///< nome do campo, como lido de um ResultadoIP
    std::string_view rotulo;  ///< rótulo mostrado ao lado do campo e no texto copiado
    std::string_view membro;  ///< o membro da resposta do serviço que o preenche
    /// As palavras que apresentam o texto do campo no resumo falado; vazio
    /// para um campo que o resumo deixa de fora.
    std::string_view no_resumo;
};

/// O painel do resultado da janela e o texto copiado seguem esta ordem; `ip` vem primeiro.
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
