#include "ui/leiaute_janela.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/display.h>
#include <wx/font.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "lookup/campos.h"
#include "ui/acessibilidade.h"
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

LeiauteJanela::LeiauteJanela() : wxFrame(nullptr, wxID_ANY, wx_texto(APP_TITLE)) {
    definir_icone_do_programa(*this);
    _criar_interface();
    _ajustar_tamanho();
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
}

void LeiauteJanela::_criar_interface() {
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
}

// The window opens at the larger of its preferred size and what its content
// needs, and can't be made smaller than its content; both within the screen's
// work area, where the panel scrolls if the content does not fit.
void LeiauteJanela::_ajustar_tamanho() {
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

void LeiauteJanela::_ajustar_status() {
    const int largura = _painel->GetClientSize().x - 2 * _painel->FromDIP(MARGEM_EXTERNA);
    // Before the first layout there is no width yet: one line per line of text.
    status->SetMinSize(wxSize(1, altura_com_quebra(*status, status->GetLabelText(), largura)));
}

void LeiauteJanela::_foco_inicial() {
    entrada_ip->SetFocus();
    entrada_ip->SelectAll();
}

// A message of several lines makes the window taller where the screen has
// room for it; it never shrinks the window the user has.
void LeiauteJanela::_definir_status(std::string_view texto) {
    status->SetLabelText(wx_texto(texto));
    _ajustar_status();
    _ajustar_tamanho();
    _painel->FitInside();
    _painel->Layout();
}

}  // namespace lumiral
