// The program's single window: address field, buttons, result panel, status.
#pragma once

#include <functional>
#include <memory>
#include <map>
#include <string>

#include <wx/frame.h>

#include "lookup/resultado_ip.h"
#include "ui/area_transferencia.h"
#include "ui/canal_desfecho.h"
#include "ui/leiaute_janela.h"

namespace lumiral {

namespace teste {
class AcessoJanela;
}
namespace desempenho {
class AcessoBancada;
}

/// What the window does: the commands, F6, speech and the lookup. How it
/// looks, its controls included, is its layout's (LeiauteJanela).
class LumiralFrame : public wxFrame {
public:
    LumiralFrame();

private:
    /// The tests' one way in (tests/ui/acesso_janela.h): the controls and
    /// the commands, by these names, and a window whose lookup and copy go
    /// where the test points them. The benchmarks' one way in
    /// (bench/acesso_janela.h), to start a lookup as Enter does.
    friend class teste::AcessoJanela;
    friend class desempenho::AcessoBancada;

    /// The lookup that a worker runs; blocks, throws with the user's message.
    using FuncaoConsulta = std::function<ResultadoIP(const std::string&)>;
    LumiralFrame(FuncaoConsulta consultar, std::shared_ptr<AreaTransferencia> area);

    void _ligar_comandos();
    void _configurar_atalhos();
    void _foco_inicial();
    void _falar_status();
    void _avisar_cliente_http_ausente();
    void _definir_resultado(const ResultadoIP* resultado);
    void _definir_resultado_texto_temporario(const std::string& texto);
    void _definir_estado_consulta(bool em_andamento);
    void buscar();
    void _finalizar_com_sucesso(const ResultadoIP& resultado);
    void _finalizar_com_erro(const std::string& mensagem);
    void _mostrar_erro(const std::string& mensagem);
    wxTextCtrl* _primeiro_campo() const;

    void limpar();
    void copiar_resultado();
    std::string _obter_resultado_texto() const;

    /// The worker's whole body. Static: it may still run after the window is
    /// gone, and knows nothing of it; its one output is the outcome that it
    /// hands to the channel.
    static void _buscar_em_segundo_plano(std::shared_ptr<CanalDesfecho> canal, FuncaoConsulta consultar,
                                         std::string ip);
    /// The outcome of a lookup, back on the UI thread.
    void _receber_desfecho(const Desfecho& desfecho);

    /// First: it creates the window and its controls, which the members
    /// below refer to.
    LeiauteJanela _leiaute;
    const std::map<std::string, wxTextCtrl*>& resultado_controles;  ///< field name -> read-only field
    wxTextCtrl* const entrada_ip;
    wxButton* const botao_buscar;
    wxButton* const botao_limpar;
    wxButton* const botao_copiar;
    wxStaticText* const status;

    bool _consulta_em_andamento = false;

    FuncaoConsulta _consultar;
    std::shared_ptr<AreaTransferencia> _area;
    ElosCanal _elos;
};

}  // namespace lumiral
