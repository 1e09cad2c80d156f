// The tests' view of the real window: its controls and its commands, under
// the window's own names, without making them part of its public face.
#pragma once

#include <map>
#include <string>

#include "ui/lumiral_frame.h"

namespace lumiral::teste {

class AcessoJanela {
public:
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

}  // namespace lumiral::teste
