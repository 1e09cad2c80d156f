#include "ui/lumiral_frame.h"

#include <algorithm>
#include <thread>

#include <wx/button.h>
#include <wx/display.h>
#include <wx/font.h>
#include <wx/msgdlg.h>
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
#include "ui/campo_somente_leitura.h"
#include "ui/icone_janela.h"
#include "ui/painel_janela.h"
#include "ui/quebra_de_linha.h"
#include "ui/tamanho_janela.h"
#include "ui/textos.h"
#include "ui/texto_wx.h"

namespace lumiral {

namespace {

// Borders and gaps in DIPs.
constexpr int PONTOS_TITULO = 16;
constexpr int MARGEM_EXTERNA = 16, MARGEM_INTERNA = 8;
constexpr int VAO_CONSULTA = 8, VAO_RESULTADO = 6, VAO_HORIZONTAL = 8;
/// The address field and the result fields are at least as wide as the
/// longest address text, measured in the field's own font.
constexpr std::string_view MODELO_LARGURA_CAMPO = "0000:0000:0000:0000:0000:ffff:255.255.255.255";

/// At least as wide as the model text; as tall as the toolkit makes it.
void _largura_minima_pelo_texto(wxTextCtrl& campo) {
    const int largura = campo.GetSizeFromTextSize(campo.GetTextExtent(wx_texto(MODELO_LARGURA_CAMPO)).x).x;
    campo.SetMinSize(wxSize(std::max(campo.GetBestSize().x, largura), wxDefaultCoord));
}

}  // namespace

LumiralFrame::LumiralFrame()
    : LumiralFrame([](const std::string& ip) { return consultar_ip(ip); },
                   std::make_shared<AreaTransferenciaSistema>()) {}

LumiralFrame::LumiralFrame(FuncaoConsulta consultar, std::shared_ptr<AreaTransferencia> area)
    : wxFrame(nullptr, wxID_ANY, wx_texto(APP_TITLE)),
      _consultar(std::move(consultar)),
      _area(std::move(area)),
      _elos(*this) {
    definir_icone_do_programa(*this);
    _criar_interface();
    _ajustar_tamanho();
    _configurar_atalhos();
    Centre();
    // Some toolkits (GTK) know their controls' final sizes only once they are
    // shown: measured again then, before anything else, the sizes still fit.
    // Scrolling, where the panel scrolls, starts only then too.
    CallAfter([this] {
        const wxSize antes = GetSize();
        _ajustar_tamanho();
        if (GetSize() != antes) Centre();
        ativar_rolagem(*_painel);
    });
    CallAfter([this] { _foco_inicial(); });
    CallAfter([] { falar(TEXTO_SAUDACAO); });
    if (!cliente_http_disponivel()) CallAfter([this] { _avisar_cliente_http_ausente(); });
}

void LumiralFrame::_criar_interface() {
    wxWindow* painel = criar_painel(*this);
    _painel = painel;
    const auto dip = [painel](int medida) { return painel->FromDIP(medida); };

    auto* titulo = new wxStaticText(painel, wxID_ANY, wx_texto(APP_TITLE));
    titulo->SetFont(wxFont(wxFontInfo(PONTOS_TITULO).Family(wxFONTFAMILY_DEFAULT).Style(wxFONTSTYLE_NORMAL).Bold()));
    auto* box_consulta = new wxStaticBox(painel, wxID_ANY, wx_texto(TEXTO_BOX_CONSULTA));
    auto* rotulo_ip = new wxStaticText(painel, wxID_ANY, wx_texto(TEXTO_ROTULO_IP));
    entrada_ip = new wxTextCtrl(painel, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                wxTE_PROCESS_ENTER);
    entrada_ip->SetHint(wx_texto(TEXTO_DICA_IP));
    _largura_minima_pelo_texto(*entrada_ip);
    manter_cursor_no_inicio(*entrada_ip);
    botao_buscar = new wxButton(painel, wxID_ANY, wx_texto(TEXTO_BOTAO_BUSCAR));
    botao_limpar = new wxButton(painel, wxID_ANY, wx_texto(TEXTO_BOTAO_LIMPAR));
    botao_copiar = new wxButton(painel, wxID_ANY, wx_texto(TEXTO_BOTAO_COPIAR));
    auto* box_resultado = new wxStaticBox(painel, wxID_ANY, wx_texto(TEXTO_BOX_RESULTADO));

    auto* sizer_principal = new wxBoxSizer(wxVERTICAL);
    auto* sizer_consulta = new wxStaticBoxSizer(box_consulta, wxVERTICAL);
    auto* grid_consulta = new wxFlexGridSizer(2, 2, dip(VAO_CONSULTA), dip(VAO_HORIZONTAL));
    grid_consulta->AddGrowableCol(1, 1);
    auto* sizer_botoes = new wxBoxSizer(wxHORIZONTAL);
    auto* sizer_resultado = new wxStaticBoxSizer(box_resultado, wxVERTICAL);
    auto* grid_resultado =
        new wxFlexGridSizer(static_cast<int>(RESULTADO_CAMPOS.size()), 2, dip(VAO_RESULTADO), dip(VAO_HORIZONTAL));
    grid_resultado->AddGrowableCol(1, 1);

    sizer_principal->Add(titulo, 0, wxALL, dip(MARGEM_EXTERNA));
    grid_consulta->Add(rotulo_ip, 0, wxALIGN_CENTER_VERTICAL);
    grid_consulta->Add(entrada_ip, 0, wxEXPAND);
    sizer_consulta->Add(grid_consulta, 0, wxEXPAND | wxALL, dip(MARGEM_INTERNA));
    sizer_botoes->Add(botao_buscar, 0, wxRIGHT, dip(MARGEM_INTERNA));
    sizer_botoes->Add(botao_limpar, 0, wxRIGHT, dip(MARGEM_INTERNA));
    sizer_botoes->Add(botao_copiar, 0);
    sizer_consulta->Add(sizer_botoes, 0, wxALL, dip(MARGEM_INTERNA));
    sizer_principal->Add(sizer_consulta, 0, wxEXPAND | wxLEFT | wxRIGHT, dip(MARGEM_EXTERNA));

    for (const auto& campo : RESULTADO_CAMPOS) {
        auto* rotulo = new wxStaticText(painel, wxID_ANY, wx_texto(std::string(campo.rotulo) + ":"));
        auto* valor = new CampoSomenteLeitura(painel, wx_texto(TEXTO_SEM_CONSULTA));
        _largura_minima_pelo_texto(*valor);
        escrever_campo(*valor, TEXTO_SEM_CONSULTA);
        manter_cursor_no_inicio(*valor);
        resultado_controles[std::string(campo.nome)] = valor;
        grid_resultado->Add(rotulo, 0, wxALIGN_CENTER_VERTICAL);
        grid_resultado->Add(valor, 0, wxEXPAND);
    }
    sizer_resultado->Add(grid_resultado, 0, wxEXPAND | wxALL, dip(MARGEM_INTERNA));
    sizer_principal->Add(sizer_resultado, 1, wxEXPAND | wxALL, dip(MARGEM_EXTERNA));

    // The status line keeps the width that the sizer gives it and wraps
    // inside it; its height follows its text (_ajustar_status).
    status = new wxStaticText(painel, wxID_ANY, wx_texto(TEXTO_STATUS_INICIAL), wxDefaultPosition, wxDefaultSize,
                              wxST_NO_AUTORESIZE);
    marcar_barra_de_status(*status);
    sizer_principal->Add(status, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, dip(MARGEM_EXTERNA));

    painel->SetSizer(sizer_principal);
    _ajustar_status();
    painel->Bind(wxEVT_SIZE, [this](wxSizeEvent& evento) {
        _ajustar_status();
        evento.Skip();
    });

    botao_buscar->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { buscar(); });
    botao_limpar->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { limpar(); });
    botao_copiar->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { copiar_resultado(); });
    entrada_ip->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { buscar(); });
}

// The window opens at the larger of its preferred size and what its content
// needs, and can't be made smaller than its content; both within the screen's
// work area, where the panel scrolls if the content does not fit.
void LumiralFrame::_ajustar_tamanho() {
    const wxSize conteudo = _painel->GetSizer()->GetMinSize();
    const wxSize area = wxDisplay(this).GetClientArea().GetSize();
    const auto janela_para = [this, &area](wxSize cliente) {
        wxSize total = ClientToWindowSize(cliente);
        total.DecTo(area);
        return total;
    };
    const wxSize minimo = janela_para(conteudo);
    wxSize tamanho = minimo;
    if (IsShown()) {
        tamanho.IncTo(GetSize());  // once shown, it only grows as far as its content needs
    } else {
        wxSize inicial = FromDIP(wxSize(LARGURA_INICIAL_DIP, ALTURA_INICIAL_DIP));
        inicial.IncTo(conteudo);
        tamanho = janela_para(inicial);
    }
    SetMinSize(minimo);
    SetSize(tamanho);
}

void LumiralFrame::_ajustar_status() {
    const int largura = _painel->GetClientSize().x - 2 * _painel->FromDIP(MARGEM_EXTERNA);
    // Before the first layout there is no width yet: one line per line of text.
    status->SetMinSize(wxSize(1, altura_com_quebra(*status, status->GetLabelText(), largura)));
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

// A message of several lines makes the window taller where the screen has
// room for it; it never shrinks the window the user has.
void LumiralFrame::_definir_status(std::string_view texto) {
    status->SetLabelText(wx_texto(texto));
    _ajustar_status();
    _ajustar_tamanho();
    _painel->FitInside();
    _painel->Layout();
}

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
    // The inputs go off next: the focus moves first to the field that now
    // reads the text just spoken, so that it is never left on nothing.
    _primeiro_campo()->SetFocus();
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
    _primeiro_campo()->SetFocus();
}

wxTextCtrl* LumiralFrame::_primeiro_campo() const {
    return resultado_controles.at(std::string(RESULTADO_CAMPOS.front().nome));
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
