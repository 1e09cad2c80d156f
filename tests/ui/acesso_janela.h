// The tests' view of the real window: its controls and its commands, under
// the window's own names, and the window with its lookup and its clipboard of
// the test's choosing, without making any of them part of its public face.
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
    /// The lookup that a worker runs; blocks, throws with the user's message.
    using FuncaoConsulta = LumiralFrame::FuncaoConsulta;

    /// The real window, not shown yet, with the test's lookup and clipboard.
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

/// The real window, not shown yet, with its lookup pointed at the service of
/// `url_modelo` (the fake one) and its copy at `area`.
inline LumiralFrame* janela_com_servico(const std::string& url_modelo,
                                        std::shared_ptr<AreaTransferencia> area =
                                            std::make_shared<AreaTransferenciaSistema>()) {
    return AcessoJanela::criar([url_modelo](const std::string& ip) { return _consultar_ip_em(url_modelo, ip); },
                               std::move(area));
}

}  // namespace lumiral::teste
