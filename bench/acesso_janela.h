// The benchmarks' view of the real window: start a lookup as Enter does, and
// see whether one runs, under the window's own names.
#pragma once

#include <string>

#include "ui/lumiral_frame.h"
#include "ui/texto_wx.h"

namespace lumiral::desempenho {

class AcessoBancada {
public:
    explicit AcessoBancada(LumiralFrame& janela) : _janela(janela) {}

    void consultar(const std::string& ip) const {
        _janela.entrada_ip->SetValue(wx_texto(ip));
        _janela.buscar();
    }
    bool consulta_em_andamento() const { return _janela._consulta_em_andamento; }

private:
    LumiralFrame& _janela;
};

}  // namespace lumiral::desempenho
