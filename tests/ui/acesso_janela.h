// A janela de verdade como os testes a dirigem (ui/janela_dirigida.h), e a
// mesma janela com a consulta apontada para um serviço escolhido pelo teste.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "lookup/consulta_interna.h"
#include "ui/area_transferencia.h"
#include "ui/janela_dirigida.h"

namespace lumiral::teste {

inline JanelaDirigida acesso(LumiralFrame* janela) { return JanelaDirigida(*janela); }

/// A janela de verdade, ainda não mostrada, com a consulta apontada para o
/// serviço de `url_modelo` (o falso) e a cópia para `area`.
inline LumiralFrame* janela_com_servico(const std::string& url_modelo,
                                        std::shared_ptr<AreaTransferencia> area =
                                            std::make_shared<AreaTransferenciaSistema>()) {
    return JanelaDirigida::criar([url_modelo](const std::string& ip) { return _consultar_ip_em(url_modelo, ip); },
                                 std::move(area));
}

}  // namespace lumiral::teste
