#include "ui/leiaute_janela.h"

#include <algorithm>
#include <cmath>

#include <wx/button.h>
#include <wx/display.h>
#include <wx/font.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "lookup/campos.h"
#include "ui/acessibilidade.h"
#include "ui/area_de_trabalho.h"
#include "ui/campo_somente_leitura.h"
#include "ui/estado_no_gerenciador.h"
#include "ui/icone_janela.h"
#include "ui/painel_janela.h"
#include "ui/pedido_de_tamanho.h"
#include "ui/quebra_de_linha.h"
#include "ui/tamanho_janela.h"
#include "ui/textos.h"
#include "ui/texto_wx.h"

namespace lumiral {

namespace {

// Margens e espaços, em DIPs.
constexpr int MARGEM_EXTERNA = 16, MARGEM_INTERNA = 8;
constexpr int VAO_CONSULTA = 8, VAO_RESULTADO = 6, VAO_HORIZONTAL = 8;
/// O título tem PONTOS_TITULO pontos ao lado de uma fonte do sistema de
/// PONTOS_FONTE_PADRAO, e cresce na mesma proporção com uma fonte maior.
constexpr double PONTOS_TITULO = 16, PONTOS_FONTE_PADRAO = 10;
/// Quantas vezes um tamanho que o gerenciador de janelas desfez é pedido de
/// novo; desfeito ainda, fica o dele.
constexpr int MAXIMO_DE_REPETICOES = 1;
/// Uma barra de título cabe em três linhas da fonte do sistema em todo
/// gerenciador de janelas de desktop do Debian.
constexpr int RESERVA_TITULO_EM_LINHAS = 3;
/// O campo de endereço e os campos do resultado são pelo menos tão largos
/// quanto o texto de endereço mais longo, medido na fonte do próprio campo.
constexpr std::string_view MODELO_LARGURA_CAMPO = "0000:0000:0000:0000:0000:ffff:255.255.255.255";

/// A altura, a que o toolkit lhe der.
void _largura_minima_pelo_texto(wxTextCtrl& campo) {
    const int largura = campo.GetSizeFromTextSize(campo.GetTextExtent(wx_texto(MODELO_LARGURA_CAMPO)).x).x;
    campo.SetMinSize(wxSize(std::max(campo.GetBestSize().x, largura), wxDefaultCoord));
}

wxFont _fonte_titulo(const wxFont& fonte_sistema) {
    const double pontos =
        std::max(PONTOS_TITULO, fonte_sistema.GetFractionalPointSize() * PONTOS_TITULO / PONTOS_FONTE_PADRAO);
    return wxFont(wxFontInfo(pontos).Family(wxFONTFAMILY_DEFAULT).Style(wxFONTSTYLE_NORMAL).Bold());
}

}  // namespace

LeiauteJanela::LeiauteJanela(wxFrame& janela) : _janela(janela) {
    _janela.Create(nullptr, wxID_ANY, wx_texto(APP_TITLE));
    definir_icone_do_programa(_janela);
    _desejado = _janela.FromDIP(wxSize(LARGURA_INICIAL_DIP, ALTURA_INICIAL_DIP));
    _criar_interface();
    // Desde o começo: um gerenciador de janelas pode mostrar a janela, por um
    // momento, no mínimo dela, e os controles não são espremidos nem então.
    ativar_rolagem(*_area_rolavel);
    _ajustar_tamanho();
    _janela.Centre();
    _manter_na_area();
    // O GTK só conhece o tamanho final dos controles, e a moldura, com a janela
    // já à mostra: medidos de novo então, antes de tudo, continuam cabendo.
    _janela.CallAfter([this] {
        const wxSize antes = _janela.GetSize();
        _ajustar_tamanho();
        if (_janela.GetSize() != antes) _janela.Centre();
        _manter_na_area();
        _area_rolavel->FitInside();
    });
    _janela.CallAfter([this] { foco_inicial(); });
    // A área cliente e a moldura de verdade, depois que o gerenciador de
    // janelas pôs a janela na moldura.
    _janela.Bind(wxEVT_SIZE, [this](wxSizeEvent& evento) {
        evento.Skip();
        _conferir_tamanho_real();
    });
    // Um painel do desktop que aparece ou some: a janela se mede de novo para
    // a área de trabalho nova, e volta ao tamanho desejado quando ela cresce.
    _aviso_area = std::make_unique<AvisoAreaDeTrabalho>(_janela, [this] { _ajustar_depois(); });
    // A moldura informada, ou uma maximização, depois que a janela aparece:
    // o que cabe muda, sem que o toolkit mude a janela de tamanho.
    _aviso_estado = std::make_unique<AvisoEstadoNoGerenciador>(_janela, [this] { _ajustar_depois(); });
}

LeiauteJanela::~LeiauteJanela() = default;

void LeiauteJanela::_criar_interface() {
    auto* painel = new wxPanel(&_janela);
    _painel = painel;
    wxWindow* area = criar_painel(*painel);
    _area_rolavel = area;
    const auto dip = [painel](int medida) { return painel->FromDIP(medida); };

    auto* titulo = new wxStaticText(area, wxID_ANY, wx_texto(APP_TITLE));
    titulo->SetFont(_fonte_titulo(area->GetFont()));
    auto* box_consulta = new wxStaticBox(area, wxID_ANY, wx_texto(TEXTO_BOX_CONSULTA));
    auto* rotulo_ip = new wxStaticText(area, wxID_ANY, wx_texto(TEXTO_ROTULO_IP));
    _controles.entrada_ip =
        new wxTextCtrl(area, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER);
    _controles.entrada_ip->SetHint(wx_texto(TEXTO_DICA_IP));
    _largura_minima_pelo_texto(*_controles.entrada_ip);
    manter_cursor_no_inicio(*_controles.entrada_ip);
    _controles.botao_buscar = new wxButton(area, wxID_ANY, wx_texto(TEXTO_BOTAO_BUSCAR));
    _controles.botao_limpar = new wxButton(area, wxID_ANY, wx_texto(TEXTO_BOTAO_LIMPAR));
    _controles.botao_copiar = new wxButton(area, wxID_ANY, wx_texto(TEXTO_BOTAO_COPIAR));
    auto* box_resultado = new wxStaticBox(area, wxID_ANY, wx_texto(TEXTO_BOX_RESULTADO));

    auto* sizer_principal = new wxBoxSizer(wxVERTICAL);
    auto* sizer_consulta = new wxStaticBoxSizer(box_consulta, wxVERTICAL);
    auto* grid_consulta = new wxFlexGridSizer(2, 2, dip(VAO_CONSULTA), dip(VAO_HORIZONTAL));
    grid_consulta->AddGrowableCol(1, 1);
    auto* sizer_botoes = new wxBoxSizer(wxHORIZONTAL);
    auto* sizer_resultado = new wxStaticBoxSizer(box_resultado, wxVERTICAL);
    auto* grid_resultado =
        new wxFlexGridSizer(static_cast<int>(RESULTADO_CAMPOS.size()), 2, dip(VAO_RESULTADO), dip(VAO_HORIZONTAL));
    grid_resultado->AddGrowableCol(1, 1);

    _item_titulo = sizer_principal->Add(titulo, 0, wxALL, dip(MARGEM_EXTERNA));
    grid_consulta->Add(rotulo_ip, 0, wxALIGN_CENTER_VERTICAL);
    grid_consulta->Add(_controles.entrada_ip, 0, wxEXPAND);
    sizer_consulta->Add(grid_consulta, 0, wxEXPAND | wxALL, dip(MARGEM_INTERNA));
    sizer_botoes->Add(_controles.botao_buscar, 0, wxRIGHT, dip(MARGEM_INTERNA));
    sizer_botoes->Add(_controles.botao_limpar, 0, wxRIGHT, dip(MARGEM_INTERNA));
    sizer_botoes->Add(_controles.botao_copiar, 0);
    sizer_consulta->Add(sizer_botoes, 0, wxALL, dip(MARGEM_INTERNA));
    _item_consulta = sizer_principal->Add(sizer_consulta, 0, wxEXPAND | wxLEFT | wxRIGHT, dip(MARGEM_EXTERNA));

    for (const auto& campo : RESULTADO_CAMPOS) {
        auto* rotulo = new wxStaticText(area, wxID_ANY, wx_texto(std::string(campo.rotulo) + ":"));
        auto* valor = new CampoSomenteLeitura(area, wx_texto(TEXTO_SEM_CONSULTA));
        _largura_minima_pelo_texto(*valor);
        escrever_campo(*valor, TEXTO_SEM_CONSULTA);
        manter_cursor_no_inicio(*valor);
        _controles.resultado_controles[std::string(campo.nome)] = valor;
        grid_resultado->Add(rotulo, 0, wxALIGN_CENTER_VERTICAL);
        grid_resultado->Add(valor, 0, wxEXPAND);
    }
    sizer_resultado->Add(grid_resultado, 0, wxEXPAND | wxALL, dip(MARGEM_INTERNA));
    // A margem de baixo é a de cima da linha de status.
    sizer_principal->Add(sizer_resultado, 1, wxEXPAND | wxALL, dip(MARGEM_EXTERNA));
    area->SetSizer(sizer_principal);

    // Fora da área rolável, para o que acabou de acontecer estar sempre à
    // vista; quebra dentro da largura do sizer, e a altura segue o texto.
    _controles.status = new wxStaticText(painel, wxID_ANY, wx_texto(TEXTO_STATUS_INICIAL), wxDefaultPosition,
                                         wxDefaultSize, wxST_NO_AUTORESIZE);
    marcar_barra_de_status(*_controles.status);
    quebrar_dentro_da_largura(*_controles.status);
    auto* sizer_janela = new wxBoxSizer(wxVERTICAL);
    // A área rolável pode ficar tão pequena quanto a janela: o conteúdo mantém
    // o próprio tamanho dentro dela e rola.
    area->SetMinSize(wxSize(1, 1));
    sizer_janela->Add(area, 1, wxEXPAND);
    sizer_janela->Add(_controles.status, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, dip(MARGEM_EXTERNA));
    painel->SetSizer(sizer_janela);
    _ajustar_status();
    painel->Bind(wxEVT_SIZE, [this](wxSizeEvent& evento) {
        _conferir_tamanho_real();
        _ajustar_status();
        evento.Skip();
    });
}

// Tamanhos da área cliente, com a moldura que o gerenciador de janelas de
// fato fez: uma moldura diferente da que o toolkit supôs não muda o de dentro.
void LeiauteJanela::_ajustar_tamanho() {
    const wxSize conteudo = _area_rolavel->GetSizer()->GetMinSize();
    _moldura_medida = _moldura();
    wxSize maximo = wxDisplay(&_janela).GetClientArea().GetSize() - _moldura_medida;
    const bool mostrada = _janela.IsShown();
    // Antes de mostrada a janela, a moldura ainda não existe: um pedido da
    // altura inteira da área de trabalho a faria passar dela, e o KWin então
    // a maximiza na vertical com a moldura para fora, e não a deixa encolher.
    // Fica uma reserva para a barra de título até a moldura ser conhecida.
    if (!mostrada && _moldura_medida == wxSize()) maximo.y -= RESERVA_TITULO_EM_LINHAS * _janela.GetCharHeight();
    maximo.IncTo(wxSize(1, 1));
    const wxSize atual = mostrada ? _painel->GetSize() : wxSize();
    // Um tamanho que a janela não pediu e que cabe na área de trabalho é o
    // que o usuário (ou o gerenciador de janelas) escolheu: ele fica.
    if (mostrada && atual != _pedido && atual.x <= maximo.x && atual.y <= maximo.y) _desejado = atual;
    const wxSize piso = _piso_da_area(conteudo);

    // O limite do mínimo: a área de trabalho, se nela cabe o essencial; senão,
    // a tela inteira (a área não é mais que uma fresta entre painéis).
    wxSize tela = wxDisplay(&_janela).GetGeometry().GetSize() - _moldura();
    tela.IncTo(maximo);
    const auto limite = [](int area, int tela_inteira, int essencial) {
        return area >= essencial ? area : tela_inteira;
    };
    const int largura_minima = std::max(std::min(piso.x, limite(maximo.x, tela.x, piso.x)),
                                        std::min(conteudo.x, maximo.x));
    _desejado.x = std::max(_desejado.x, conteudo.x);
    const int largura = std::max(std::min(_desejado.x, maximo.x), largura_minima);
    const int margem = _janela.FromDIP(MARGEM_EXTERNA);
    const int status_e_margem = _ajustar_status(largura) + margem;
    const int necessaria = conteudo.y + status_e_margem;
    // Na altura, o essencial é a caixa do campo de endereço e uma linha de
    // status; onde ele cabe, uma mensagem de várias linhas, sempre inteira,
    // toma o espaço da parte que rola.
    const int titulo = _item_titulo->GetMinSizeWithBorder().y;
    const int essencial = piso.y - titulo + _controles.status->GetCharHeight() + margem;
    const int altura_minima = std::max(std::min(piso.y + status_e_margem, limite(maximo.y, tela.y, essencial)),
                                       std::min(necessaria, maximo.y));
    _desejado.y = std::max(_desejado.y, necessaria);
    const int altura = std::max(std::min(_desejado.y, maximo.y), altura_minima);

    // O mínimo muda só junto com o tamanho: o toolkit faz dos dois um pedido
    // só. Antes de a moldura ser informada, um mínimo do tamanho da área de
    // trabalho deixaria a janela maior que ela (e o KWin a maximizaria): até
    // lá, o mínimo é só o essencial.
    const EstadoNoGerenciador estado = estado_no_gerenciador(_janela);
    const wxSize minimo =
        mostrada && estado.moldura_informada ? wxSize(largura_minima, altura_minima)
                 : wxSize(std::min(piso.x, limite(maximo.x, tela.x, piso.x)),
                          std::min(piso.y + status_e_margem, limite(maximo.y, tela.y, essencial)));
    // O toolkit guarda o mínimo com a moldura que conhecia ao recebê-lo: com
    // a moldura que ele só soube depois, o mínimo da área cliente já é outro.
    if (minimo != _minimo_cliente || !mostrada || _janela.GetMinClientSize() != minimo)
        _janela.SetMinClientSize(minimo);
    _minimo_cliente = minimo;
    _minimo_provisorio = !(mostrada && estado.moldura_informada);
    // Maximizada numa direção, nela o tamanho é o do gerenciador de janelas.
    wxSize tamanho(largura, altura);
    if (mostrada && estado.maximizada_horizontal) tamanho.x = atual.x;
    if (mostrada && estado.maximizada_vertical) tamanho.y = atual.y;
    // Sem isto, um tamanho desfeito seria pedido de novo sem fim.
    _repeticoes = mostrada && tamanho == _pedido && tamanho != atual ? _repeticoes + 1 : 0;
    // À mostra, sem a moldura não se sabe o que cabe: o pedido espera pelo
    // aviso do estado, em vez de um tamanho que o gerenciador logo desfaria.
    const bool moldura_conhecida = estado.moldura_informada || _janela.GetSize() != _janela.GetClientSize();
    _pedindo = true;
    if (!mostrada || (moldura_conhecida && tamanho != atual && _repeticoes <= MAXIMO_DE_REPETICOES)) {
        _pedido = tamanho;
        _janela.SetClientSize(_pedido);
        // Antes do pedido de lugar (_manter_na_area, abaixo).
        if (mostrada) enviar_pedido_de_tamanho(_janela);
    }
    _painel->Layout();
    _area_rolavel->FitInside();
    if (mostrada) _manter_na_area();
    _pedindo = false;
}

wxSize LeiauteJanela::_piso_da_area(const wxSize& conteudo) const {
    const wxSize titulo = _item_titulo->GetMinSizeWithBorder();
    const wxSize consulta = _item_consulta->GetMinSizeWithBorder();
    // Entre os botões e a linha de status, o espaço que há acima do resultado.
    wxSize piso(std::max(titulo.x, consulta.x), titulo.y + consulta.y + _janela.FromDIP(MARGEM_EXTERNA));
    // O resultado fica abaixo: desse tamanho, a área rola na vertical, e a
    // barra de rolagem toma uma faixa da largura (no Windows; no GTK ela fica
    // por cima da margem). A horizontal, só se o conteúdo for mais largo.
    if (piso.y < conteudo.y) piso.x += std::max(0, wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, &_janela));
    if (piso.x < conteudo.x) piso.y += std::max(0, wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, &_janela));
    return piso;
}

void LeiauteJanela::_conferir_tamanho_real() {
    // Um evento de tamanho de dentro do próprio pedido mostra o tamanho de
    // antes: conferi-lo pediria tudo de novo, sem fim, antes de o toolkit
    // responder.
    if (!_janela.IsShown() || _conferencia_pendente || _pedindo) return;
    const wxSize real = _painel->GetSize();
    // Maior que a área de trabalho, só no mínimo: a moldura de verdade pode
    // ser mais grossa do que a medida antes de a janela aparecer.
    const wxSize area = wxDisplay(&_janela).GetClientArea().GetSize() - _moldura();
    const bool nao_sobra = (real.x <= area.x || real.x <= _minimo_cliente.x) &&
                           (real.y <= area.y || real.y <= _minimo_cliente.y);
    // Uma moldura informada só agora, ou mudada, muda o que cabe e o mínimo.
    const bool mesma_moldura =
        _moldura() == _moldura_medida && !_minimo_provisorio && _janela.GetMinClientSize() == _minimo_cliente;
    if (nao_sobra && mesma_moldura && _janela.GetPosition() == _posicao_na_area(_janela.GetClientSize()) &&
        real.x >= _minimo_cliente.x && real.y >= _minimo_cliente.y)
        return;
    // Mais tarde, fora do evento de tamanho: o toolkit ainda está acertando a
    // moldura.
    _ajustar_depois();
}

void LeiauteJanela::_ajustar_depois() {
    if (_conferencia_pendente) return;
    _conferencia_pendente = true;
    _janela.CallAfter([this] {
        _conferencia_pendente = false;
        _ajustar_tamanho();
    });
}

wxSize LeiauteJanela::_moldura() const {
    // A moldura que o gerenciador de janelas informou, assim que ele a
    // informa: o toolkit só a conta no tamanho da janela algum tempo depois.
    const EstadoNoGerenciador estado = estado_no_gerenciador(_janela);
    const double escala = _janela.GetContentScaleFactor();
    if (estado.moldura_largura || estado.moldura_altura)
        return wxSize(static_cast<int>(std::ceil(estado.moldura_largura / escala)),
                      static_cast<int>(std::ceil(estado.moldura_altura / escala)));
    wxSize moldura = _janela.GetSize() - _janela.GetClientSize();
    // Medida em pixels da tela e informada nos da janela, arredondada para
    // baixo: com um pixel a mais, a janela fica dentro da área de trabalho.
    if (escala > 1) moldura += wxSize(1, 1);
    return moldura;
}

wxPoint LeiauteJanela::_posicao_na_area(const wxSize& cliente) const {
    const wxDisplay tela(&_janela);
    const wxRect area = tela.GetClientArea(), inteira = tela.GetGeometry();
    const wxRect janela(_janela.GetPosition(), cliente + _moldura());
    // Numa dimensão: a janela, o intervalo da área de trabalho e o da tela.
    const auto dentro = [](int posicao, int tamanho, int area_inicio, int area_fim, int tela_inicio, int tela_fim) {
        if (tamanho <= area_fim - area_inicio) return std::max(area_inicio, std::min(posicao, area_fim - tamanho));
        return std::max(tela_inicio, std::min(area_inicio, tela_fim - tamanho));
    };
    return wxPoint(dentro(janela.x, janela.width, area.x, area.GetRight() + 1, inteira.x, inteira.GetRight() + 1),
                   dentro(janela.y, janela.height, area.y, area.GetBottom() + 1, inteira.y, inteira.GetBottom() + 1));
}

void LeiauteJanela::_manter_na_area() {
    const wxPoint posicao = _posicao_na_area(_janela.GetClientSize());
    if (posicao != _janela.GetPosition()) _janela.Move(posicao);
}

int LeiauteJanela::_ajustar_status(int largura_cliente) {
    if (largura_cliente < 0) largura_cliente = _painel->GetClientSize().x;
    const int largura = largura_cliente - 2 * _painel->FromDIP(MARGEM_EXTERNA);
    // Antes do primeiro leiaute não há largura: uma linha por linha do texto.
    const int altura = altura_com_quebra(*_controles.status, largura);
    _controles.status->SetMinSize(wxSize(1, altura));
    return altura;
}

void LeiauteJanela::foco_inicial() {
    _controles.entrada_ip->SetFocus();
    _controles.entrada_ip->SelectAll();
}

void LeiauteJanela::definir_status(std::string_view texto) {
    _controles.status->SetLabelText(wx_texto(texto));
    _ajustar_status();
    _ajustar_tamanho();
    _painel->Layout();
}

}  // namespace lumiral
