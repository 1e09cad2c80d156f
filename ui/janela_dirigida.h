// A janela principal dirigida por código em vez do teclado: os seus controles
// e os seus comandos, pelos nomes da própria janela, e a janela com a consulta
// e a área de transferência de quem a cria, sem que nada disso entre na face
// pública dela.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "ui/area_transferencia.h"
#include "ui/lumiral_frame.h"

namespace lumiral {

class JanelaDirigida {
public:
    /// A consulta que uma linha de trabalho roda; bloqueia, lança com a mensagem para o usuário.
    using FuncaoConsulta = LumiralFrame::FuncaoConsulta;

    /// A janela de verdade, ainda não mostrada, com esta consulta e esta área de transferência.
    static LumiralFrame* criar(FuncaoConsulta consultar, std::shared_ptr<AreaTransferencia> area) {
        return new LumiralFrame(std::move(consultar), std::move(area));
    }

    explicit JanelaDirigida(LumiralFrame& janela) : _janela(janela) {}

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

}  // namespace lumiral
