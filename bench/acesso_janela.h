// O que as medições veem da janela de verdade: iniciar uma consulta como o
// Enter faz e ver se há uma em andamento, pelos nomes da própria janela.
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
