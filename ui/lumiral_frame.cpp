#include "ui/lumiral_frame.h"

#include <thread>

#include <wx/button.h>
#include <wx/font.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "lookup/campos.h"
#include "lookup/cliente_http.h"
#include "lookup/consulta.h"
#include "lookup/erros.h"
#include "lookup/texto.h"
#include "lookup/validar_ip.h"
#include "speech/fala.h"
#include "ui/acessibilidade.h"
#include "ui/atalho_global.h"
#include "ui/tamanho_janela.h"
#include "ui/textos.h"
#include "ui/texto_wx.h"

namespace lumiral {

namespace {

constexpr int PONTOS_TITULO = 16;
constexpr int MARGEM_EXTERNA = 16, MARGEM_INTERNA = 8;
constexpr int VAO_CONSULTA = 8, VAO_RESULTADO = 6, VAO_HORIZONTAL = 8;

}  // namespace

LumiralFrame::LumiralFrame()
    : LumiralFrame([](const std::string& ip) { return consultar_ip(ip); },
                   std::make_shared<AreaTransferenciaSistema>()) {}

LumiralFrame::LumiralFrame(FuncaoConsulta consultar, std::shared_ptr<AreaTransferencia> area)
    : wxFrame(nullptr, wxID_ANY, wx_texto(APP_TITLE), wxDefaultPosition, wxSize(LARGURA_JANELA, ALTURA_JANELA)),
      _consultar(std::move(consultar)),
      _area(std::move(area)),
      _elos(*this) {
    SetMinSize(wxSize(LARGURA_MINIMA_JANELA, ALTURA_MINIMA_JANELA));
    _criar_interface();
    _configurar_atalhos();
    Centre();
    CallAfter([this] { _foco_inicial(); });
    CallAfter([] { falar(TEXTO_SAUDACAO); });
    if (!cliente_http_disponivel()) CallAfter([this] { _avisar_cliente_http_ausente(); });
}

void LumiralFrame::_criar_interface() {
    auto* painel = new wxPanel(this);

    auto* titulo = new wxStaticText(painel, wxID_ANY, wx_texto(APP_TITLE));
    titulo->SetFont(wxFont(wxFontInfo(PONTOS_TITULO).Family(wxFONTFAMILY_DEFAULT).Style(wxFONTSTYLE_NORMAL).Bold()));
    auto* box_consulta = new wxStaticBox(painel, wxID_ANY, wx_texto(TEXTO_BOX_CONSULTA));
    auto* rotulo_ip = new wxStaticText(painel, wxID_ANY, wx_texto(TEXTO_ROTULO_IP));
    entrada_ip = new wxTextCtrl(painel, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                wxTE_PROCESS_ENTER);
    entrada_ip->SetHint(wx_texto(TEXTO_DICA_IP));
    manter_cursor_no_inicio(*entrada_ip);
    botao_buscar = new wxButton(painel, wxID_ANY, wx_texto(TEXTO_BOTAO_BUSCAR));
    botao_limpar = new wxButton(painel, wxID_ANY, wx_texto(TEXTO_BOTAO_LIMPAR));
    botao_copiar = new wxButton(painel, wxID_ANY, wx_texto(TEXTO_BOTAO_COPIAR));
    auto* box_resultado = new wxStaticBox(painel, wxID_ANY, wx_texto(TEXTO_BOX_RESULTADO));

    auto* sizer_principal = new wxBoxSizer(wxVERTICAL);
    auto* sizer_consulta = new wxStaticBoxSizer(box_consulta, wxVERTICAL);
    auto* grid_consulta = new wxFlexGridSizer(2, 2, VAO_CONSULTA, VAO_HORIZONTAL);
    grid_consulta->AddGrowableCol(1, 1);
    auto* sizer_botoes = new wxBoxSizer(wxHORIZONTAL);
    auto* sizer_resultado = new wxStaticBoxSizer(box_resultado, wxVERTICAL);
    auto* grid_resultado =
        new wxFlexGridSizer(static_cast<int>(RESULTADO_CAMPOS.size()), 2, VAO_RESULTADO, VAO_HORIZONTAL);
    grid_resultado->AddGrowableCol(1, 1);

    sizer_principal->Add(titulo, 0, wxALL, MARGEM_EXTERNA);
    grid_consulta->Add(rotulo_ip, 0, wxALIGN_CENTER_VERTICAL);
    grid_consulta->Add(entrada_ip, 0, wxEXPAND);
    sizer_consulta->Add(grid_consulta, 0, wxEXPAND | wxALL, MARGEM_INTERNA);
    sizer_botoes->Add(botao_buscar, 0, wxRIGHT, MARGEM_INTERNA);
    sizer_botoes->Add(botao_limpar, 0, wxRIGHT, MARGEM_INTERNA);
    sizer_botoes->Add(botao_copiar, 0);
    sizer_consulta->Add(sizer_botoes, 0, wxALL, MARGEM_INTERNA);
    sizer_principal->Add(sizer_consulta, 0, wxEXPAND | wxLEFT | wxRIGHT, MARGEM_EXTERNA);

    for (const auto& campo : RESULTADO_CAMPOS) {
        auto* rotulo = new wxStaticText(painel, wxID_ANY, wx_texto(std::string(campo.rotulo) + ":"));
        auto* valor = new wxTextCtrl(painel, wxID_ANY, wx_texto(TEXTO_SEM_CONSULTA), wxDefaultPosition,
                                     wxDefaultSize, wxTE_READONLY);
        escrever_campo(*valor, TEXTO_SEM_CONSULTA);
        manter_cursor_no_inicio(*valor);
        resultado_controles[std::string(campo.nome)] = valor;
        grid_resultado->Add(rotulo, 0, wxALIGN_CENTER_VERTICAL);
        grid_resultado->Add(valor, 0, wxEXPAND);
    }
    sizer_resultado->Add(grid_resultado, 0, wxEXPAND | wxALL, MARGEM_INTERNA);
    sizer_principal->Add(sizer_resultado, 1, wxEXPAND | wxALL, MARGEM_EXTERNA);

    status = new wxStaticText(painel, wxID_ANY, wx_texto(TEXTO_STATUS_INICIAL));
    marcar_barra_de_status(*status);
    sizer_principal->Add(status, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, MARGEM_EXTERNA);

    painel->SetSizer(sizer_principal);

    botao_buscar->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { buscar(); });
    botao_limpar->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { limpar(); });
    botao_copiar->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { copiar_resultado(); });
    entrada_ip->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { buscar(); });
}

void LumiralFrame::_configurar_atalhos() {
    registrar_f6(*this, [this] { _falar_status(); });
}

void LumiralFrame::_foco_inicial() {
    entrada_ip->SetFocus();
    entrada_ip->SelectAll();
}

// The status line is set and read as plain text, so that an "&" in a
// service's message is shown and spoken as itself, not taken as a mnemonic.
void LumiralFrame::_falar_status() { falar(texto_utf8(status->GetLabelText())); }

void LumiralFrame::_definir_status(std::string_view texto) { status->SetLabelText(wx_texto(texto)); }

void LumiralFrame::_avisar_cliente_http_ausente() {
    const std::string aviso = aviso_cliente_http_ausente();
    _definir_status(aviso);
    falar(aviso);
    wxMessageBox(wx_texto(aviso), wx_texto(TITULO_DEPENDENCIA), wxOK | wxICON_WARNING, this);
}

void LumiralFrame::_definir_resultado(const ResultadoIP* resultado) {
    for (const auto& campo : RESULTADO_CAMPOS) {
        const std::string nome(campo.nome);
        escrever_campo(*resultado_controles.at(nome),
                       resultado ? std::string_view(resultado->campo(nome)) : TEXTO_SEM_CONSULTA);
    }
}

void LumiralFrame::_definir_resultado_texto_temporario(const std::string& texto) {
    for (const auto& campo : RESULTADO_CAMPOS) {
        const bool primeiro = &campo == &RESULTADO_CAMPOS.front();
        escrever_campo(*resultado_controles.at(std::string(campo.nome)),
                       primeiro ? std::string_view(texto) : TEXTO_AGUARDANDO);
    }
}

void LumiralFrame::_definir_estado_consulta(bool em_andamento) {
    _consulta_em_andamento = em_andamento;
    botao_buscar->Enable(!em_andamento);
    botao_limpar->Enable(!em_andamento);
    botao_copiar->Enable(!em_andamento);
    entrada_ip->Enable(!em_andamento);
}

void LumiralFrame::buscar() {
    if (_consulta_em_andamento) return;
    const std::string ip = texto_utf8(entrada_ip->GetValue());
    try {
        validar_ip(ip);
    } catch (const ErroEntrada& erro) {
        _mostrar_erro(erro.what());
        return;
    }
    _definir_status(TEXTO_CONSULTANDO);
    _definir_resultado_texto_temporario(std::string(TEXTO_CONSULTANDO));
    falar(TEXTO_CONSULTANDO);
    _definir_estado_consulta(true);
    std::thread(&LumiralFrame::_buscar_em_segundo_plano, _elos.canal, _consultar, this, ip).detach();
}

void LumiralFrame::_buscar_em_segundo_plano(std::shared_ptr<CanalDesfecho> canal, FuncaoConsulta consultar,
                                             LumiralFrame* janela, std::string ip) {
    // `janela` is only carried back to the UI thread, where the channel runs
    // the call only while the window is alive; it is never used here.
    try {
        ResultadoIP resultado = consultar(ip);
        canal->enviar([janela, resultado = std::move(resultado)] { janela->_finalizar_com_sucesso(resultado); });
    } catch (const FalhaComMensagem& falha) {
        canal->enviar([janela, mensagem = std::string(falha.what())] { janela->_finalizar_com_erro(mensagem); });
    } catch (...) {
        // No text for the user: a library's own wording ("std::bad_alloc")
        // would mean nothing to them.
        canal->enviar([janela] { janela->_finalizar_com_erro(std::string(MENSAGEM_ERRO_SERVICO)); });
    }
}

void LumiralFrame::_finalizar_com_sucesso(const ResultadoIP& resultado) {
    _definir_estado_consulta(false);
    _definir_resultado(&resultado);
    _definir_status(TEXTO_SUCESSO);
    falar(resultado.resumo_falado());
    resultado_controles.at(std::string(RESULTADO_CAMPOS.front().nome))->SetFocus();
}

void LumiralFrame::_finalizar_com_erro(const std::string& mensagem) {
    _definir_estado_consulta(false);
    _mostrar_erro(mensagem);
}

void LumiralFrame::_mostrar_erro(const std::string& mensagem) {
    _definir_status(mensagem);
    _definir_resultado_texto_temporario(std::string(PREFIXO_ERRO) + mensagem);
    falar(mensagem);
    wxMessageBox(wx_texto(mensagem), wx_texto(TITULO_ERRO), wxOK | wxICON_ERROR, this);
    _foco_inicial();
}

void LumiralFrame::limpar() {
    entrada_ip->Clear();
    _definir_resultado(nullptr);
    _definir_status(TEXTO_LIMPOS);
    falar(TEXTO_LIMPOS);
    _foco_inicial();
}

std::string LumiralFrame::_obter_resultado_texto() const {
    std::string texto;
    for (const auto& campo : RESULTADO_CAMPOS) {
        const std::string valor = texto_utf8(resultado_controles.at(std::string(campo.nome))->GetValue());
        // A field showing a placeholder means there is no result to copy. A
        // value that merely contains the same words ("Sem consulta Ltda") is
        // a result like any other.
        if (valor == TEXTO_SEM_CONSULTA || valor == TEXTO_AGUARDANDO) return {};
        if (!texto.empty()) texto += '\n';
        texto += std::string(campo.rotulo) + ": " + valor;
    }
    return std::string(aparar(texto));
}

void LumiralFrame::copiar_resultado() {
    const std::string texto = _obter_resultado_texto();
    if (texto.empty()) {
        _definir_status(TEXTO_NADA_A_COPIAR);
        falar(TEXTO_NADA_A_COPIAR);
        wxMessageBox(wx_texto(TEXTO_NADA_A_COPIAR), wx_texto(TITULO_COPIAR), wxOK | wxICON_INFORMATION, this);
        _foco_inicial();
        return;
    }
    if (_area->escrever_texto(texto)) {
        _definir_status(TEXTO_COPIADO);
        falar(TEXTO_COPIADO);
        return;
    }
    _definir_status(TEXTO_SEM_AREA);
    falar(TEXTO_SEM_AREA);
    wxMessageBox(wx_texto(TEXTO_SEM_AREA), wx_texto(TITULO_ERRO), wxOK | wxICON_ERROR, this);
}

}  // namespace lumiral
