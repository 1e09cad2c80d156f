// A visão que os testes têm da janela de verdade: os seus controles e os seus
// comandos, com os nomes da própria janela, e a janela com a consulta e a área
// de transferência que o teste escolher, sem que nada disso entre na face
// pública dela.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "lookup/consulta_interna.h"
#include "ui/area_transferencia.h"
#include "ui/lumiral_frame.h"

namespace lumiral::teste {

class AcessoJanela {
public:
    /// A consulta que uma linha de trabalho roda; bloqueia, lança com a mensagem para o usuário.
    using FuncaoConsulta = LumiralFrame::FuncaoConsulta;

    /// A janela de verdade, ainda não mostrada, com a consulta e a área de transferência do teste.
    static LumiralFrame* criar(FuncaoConsulta consultar, std::shared_ptr<AreaTransferencia> area) {
        return new LumiralFrame(std::move(consultar), std::move(area));
    }

    explicit AcessoJanela(LumiralFrame& janela) : _janela(janela) {}

    wxTextCtrl* entrada_ip() const { return _janela.entrada_ip; }
    wxStaticText* status() const { return _janela.status; }
    wxButton* botao_buscar() const { return _janela.botao_buscar; }
    wxButton* botao_limpar() const { return _janela.botao_limpar; }
    wxButton* botao_copiar() const { return _janela.botao_copiar; }
    const std::map<std::string, wxTextCtrl*>& resultado_controles() const { return _janela.resultado_controles; }
    bool consulta_em_andamento() const { return _janela._consulta_em_andamento; }

    void buscar() const { _janela.buscar(); }
    void limpar() const { _janela.limpar(); }
    void copiar_resultado() const { _janela.copiar_resultado(); }
    void falar_status() const { _janela._falar_status(); }

private:
    LumiralFrame& _janela;
};

inline AcessoJanela acesso(LumiralFrame* janela) { return AcessoJanela(*janela); }

/// A janela de verdade, ainda não mostrada, com a consulta apontada para o
/// serviço de `url_modelo` (o falso) e a cópia para `area`.
inline LumiralFrame* janela_com_servico(const std::string& url_modelo,
                                        std::shared_ptr<AreaTransferencia> area =
                                            std::make_shared<AreaTransferenciaSistema>()) {
    return AcessoJanela::criar([url_modelo](const std::string& ip) { return _consultar_ip_em(url_modelo, ip); },
                               std::move(area));
}

}  // namespace lumiral::teste
