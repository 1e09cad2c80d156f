// A única janela do programa.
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

class JanelaDirigida;

/// O que a janela faz: os comandos, F6, a fala e a consulta. Como ela aparece,
/// com os controles, fica a cargo do leiaute (LeiauteJanela).
class LumiralFrame : public wxFrame {
public:
    LumiralFrame();

private:
    /// Dirige a janela com outra consulta e outra área de transferência.
    friend class JanelaDirigida;

    /// Roda numa linha de execução própria; falha com a mensagem ao usuário.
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

    /// Estática: pode ainda rodar depois que a janela se foi; a sua única saída
    /// é o desfecho que entrega ao canal.
    static void _buscar_em_segundo_plano(std::shared_ptr<CanalDesfecho> canal, FuncaoConsulta consultar,
                                         std::string ip);
    /// O desfecho de uma consulta, de volta na linha de execução da interface.
    void _receber_desfecho(const Desfecho& desfecho);

    /// Primeiro: cria os controles a que os membros abaixo se referem.
    LeiauteJanela _leiaute;
    const std::map<std::string, wxTextCtrl*>& resultado_controles;  ///< nome do campo -> campo somente leitura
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
