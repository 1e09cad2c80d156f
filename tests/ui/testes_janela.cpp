// A janela de verdade no X, com a biblioteca de fala gravadora ao lado do
// programa de teste, as caixas de mensagem apanhadas pelo gancho modal do
// wxWidgets e o serviço de geolocalização falso no loopback.
#include <functional>
#include <map>
#include <new>
#include <stdexcept>
#include <memory>
#include <thread>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <wx/button.h>
#include <wx/display.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "lookup/campos.h"
#include "lookup/consulta_interna.h"
#include "lookup/erros.h"
#include "tests/textos_esperados.h"
#include "tests/ui/acesso_janela.h"
#include "tests/ui/ambiente_gui.h"
#include "tests/servico_falso/servico_falso.h"
#include "ui/lumiral_frame.h"

namespace lumiral::teste {
namespace {

using namespace std::chrono_literals;
using namespace lumiral::teste::esperado;


// A success answer from the service. The empty "zip" is deliberate: it has to come out as
// NAO_DISPONIVEL in VALORES_BH, while the numeric "lat" and "lon" have to come out as the same
// digits in text. Line breaks inside the raw string are plain JSON whitespace.
const std::string CORPO_BH = R"({"status":"success","query":"203.0.113.7","country":"Brasil",
  "regionName":"Minas Gerais","city":"Belo Horizonte","zip":"","lat":-19.9191,"lon":-43.9386,
  "timezone":"America/Sao_Paulo","isp":"Exemplo Telecom","org":"Exemplo Telecom S.A."})";

// What the window shows for CORPO_BH, in the order of RESULTADO_CAMPOS, because valores() walks
// that table and the two vectors are compared position by position. A field added or moved there
// needs the same change here and in TEXTO_COPIADO_BH.
const std::vector<std::string> VALORES_BH = {
    "203.0.113.7", "Brasil", "Minas Gerais", "Belo Horizonte", NAO_DISPONIVEL,
    "-19.9191", "-43.9386", "America/Sao_Paulo", "Exemplo Telecom", "Exemplo Telecom S.A.",
};

// The clipboard text for CORPO_BH: one "label: value" line per field, joined by "\n" and with no
// line break after the last one. It is compared whole with what xclip prints, so a trailing
// newline would fail the comparison.
const std::string TEXTO_COPIADO_BH =
    ROTULO_IP + ": 203.0.113.7\n" + ROTULO_PAIS + ": Brasil\n" + ROTULO_REGIAO + ": Minas Gerais\n" + ROTULO_CIDADE +
    ": Belo Horizonte\n" + ROTULO_CEP + ": " + NAO_DISPONIVEL + "\n" + ROTULO_LATITUDE + ": -19.9191\n" +
    ROTULO_LONGITUDE + ": -43.9386\n" + ROTULO_FUSO_HORARIO + ": America/Sao_Paulo\n" + ROTULO_ISP +
    ": Exemplo Telecom\n" + ROTULO_ORGANIZACAO + ": Exemplo Telecom S.A.";

// Converts to UTF-8, the encoding of the expected texts, so accented characters compare byte for
// byte.
std::string texto(const wxString& s) { return s.utf8_string(); }

// Takes the answer by value, so a freshly built one can be passed in and handed straight on to the
// service. The delay keeps the lookup running long enough for a test to check the window before
// the outcome arrives.
RespostaFalsa atrasada(RespostaFalsa resposta, std::chrono::milliseconds atraso) {
    resposta.atraso = atraso;
    return resposta;
}

/// Uma área de transferência que não abre, como quando outro programa a segura.
class AreaOcupada : public AreaTransferencia {
public:
    bool escrever_texto(const std::string&) override {
        // Counted so that a test can tell one attempt from none or several; the false below sends
        // the window down its clipboard error path.
        ++tentativas;
        return false;
    }
    int tentativas = 0;
};

// Each test starts with its own fake service, dialog hook and shown window. The window is a raw
// pointer that wxWidgets deletes after Destroy() or Close(), so a test that closes it must set
// `janela` to null, or TearDown would destroy it a second time.
class Janela : public testing::Test {
protected:
    void SetUp() override {
        limpar_falas();
        abrir(std::make_shared<AreaTransferenciaSistema>());
    }

    void TearDown() override {
        if (janela) janela->Destroy();
        // Destroy() on a top-level window just schedules the deletion. Running events here lets it
        // happen before the next test opens its own window.
        processar_eventos(50ms);
    }

    void abrir(std::shared_ptr<AreaTransferencia> area) {
        // The creation is passed as a function so that abrir_janela can first remove the old
        // window and empty the speech record. `area` is moved out inside it, so it can run just
        // once; capturing by reference is fine because it runs before this method returns.
        abrir_janela([&] { return janela_com_servico(servico.url_modelo(), std::move(area)); });
    }

    /// A janela com uma consulta do próprio teste no lugar do serviço.
    void abrir(JanelaDirigida::FuncaoConsulta consultar) {
        abrir_janela([&] {
            return JanelaDirigida::criar(std::move(consultar), std::make_shared<AreaTransferenciaSistema>());
        });
    }

    // Replaces the current window, if there is one, and returns once the new one has spoken its
    // greeting. Tests can therefore count on SAUDACAO being the first entry in falas().
    void abrir_janela(const std::function<LumiralFrame*()>& criar) {
        if (janela) {
            janela->Destroy();
            processar_eventos(20ms);
        }
        // Must come after the old window is gone and before the new one exists: the wait below
        // accepts any spoken text, so a leftover entry would end it before the greeting.
        limpar_falas();
        janela = criar();
        janela->Show();
        ASSERT_TRUE(esperar_ate([] { return !falas().empty(); })) << "a saudação não foi falada";
        processar_eventos(30ms);
    }

    // The lookup with at() throws on an unknown name, so a mistyped field name fails the test
    // instead of yielding a null control.
    wxTextCtrl* campo(std::string_view nome) const { return acesso(janela).resultado_controles().at(std::string(nome)); }

    // Reads the fields in table order, which is what lets the result be compared with VALORES_BH
    // or with aguardando_com().
    std::vector<std::string> valores() const {
        std::vector<std::string> saida;
        for (const auto& c : RESULTADO_CAMPOS) saida.push_back(texto(campo(c.nome)->GetValue()));
        return saida;
    }

    // GetLabelText() drops mnemonic markers and turns "&&" back into "&", so the comparison is
    // with the text the user reads. The "A & B" failure case depends on this.
    std::string status() const { return texto(acesso(janela).status()->GetLabelText()); }

    // ChangeValue() sets the text without sending a text-changed event, unlike SetValue().
    void digitar(const std::string& ip) { acesso(janela).entrada_ip()->ChangeValue(wxString::FromUTF8(ip)); }

    /// Começa uma consulta e espera o seu desfecho.
    void consultar(const std::string& ip) {
        digitar(ip);
        acesso(janela).buscar();
        // buscar() returns while the lookup is still running, and its outcome is delivered through
        // the event queue. esperar_ate() runs that queue; a plain sleep here would leave the
        // lookup in progress forever.
        ASSERT_TRUE(esperar_ate([&] { return !acesso(janela).consulta_em_andamento(); }));
    }

    bool entrada_com_foco_e_selecionada() const {
        // Starting at -1 keeps an unfilled result from passing as a selection. In an empty field
        // the selection is 0 to 0 and the last position is 0, so there the check comes down to the
        // focus.
        long de = -1, ate = -1;
        acesso(janela).entrada_ip()->GetSelection(&de, &ate);
        return wxWindow::FindFocus() == acesso(janela).entrada_ip() && de == 0 && ate == acesso(janela).entrada_ip()->GetLastPosition();
    }

    std::vector<bool> entradas_habilitadas() const {
        // Order: address entry, search, clear, copy. Tests compare all four at once with
        // vector<bool>(4, ...), so the controls are expected to switch together.
        return {acesso(janela).entrada_ip()->IsEnabled(), acesso(janela).botao_buscar()->IsEnabled(), acesso(janela).botao_limpar()->IsEnabled(),
                acesso(janela).botao_copiar()->IsEnabled()};
    }

    /// Uma caixa só foi mostrada, com este título, esta mensagem, o botão OK e este ícone.
    void uma_caixa(const std::string& titulo, const std::string& mensagem, long icone = wxICON_ERROR) const {
        // Fatal, because the next lines index vistos[0]. A fatal failure leaves just this helper,
        // which is why callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop the test as well.
        ASSERT_EQ(dialogos.vistos.size(), 1u);
        EXPECT_EQ(dialogos.vistos[0].titulo, titulo);
        EXPECT_EQ(dialogos.vistos[0].mensagem, mensagem);
        // Both the OK bit and the icon bit must be set; other style bits, such as centring, are
        // masked away and do not matter.
        EXPECT_EQ(dialogos.vistos[0].estilo & (wxOK | icone), wxOK | icone);
    }

    std::vector<std::string> aguardando_com(const std::string& primeiro) const {
        // The parentheses matter: they build one AGUARDANDO per field, while braces could be read
        // as a list of elements. The first field is then overwritten, since that is where the
        // window puts the progress or error text.
        std::vector<std::string> saida(RESULTADO_CAMPOS.size(), AGUARDANDO);
        saida[0] = primeiro;
        return saida;
    }

    ServicoFalso servico;
    // Registers itself on construction and stays active for the whole test, so its `vistos` keeps
    // growing across windows. Tests that cause several boxes clear it before the step they want to
    // check.
    GanchoDialogos dialogos;
    LumiralFrame* janela = nullptr;
};

// --- início e leiaute -------------------------------------------------------

TEST_F(Janela, AoAbrirAEntradaTemOFocoESoASaudacaoEFalada) {
    EXPECT_EQ(falas(), std::vector<std::string>{SAUDACAO});
    // The entry is empty at this point, so this proves the focus and a 0 to 0 selection.
    EXPECT_TRUE(entrada_com_foco_e_selecionada());
    EXPECT_EQ(status(), STATUS_INICIAL);
    EXPECT_EQ(valores(), std::vector<std::string>(RESULTADO_CAMPOS.size(), SEM_CONSULTA));
    EXPECT_TRUE(dialogos.vistos.empty());
    EXPECT_EQ(servico.quantos_pedidos(), 0u);
    // Speaking the status on demand gives the visible status line, not the greeting that was
    // spoken last.
    acesso(janela).falar_status();
    EXPECT_EQ(falas().back(), STATUS_INICIAL);
}

TEST_F(Janela, TituloETextosFixos) {
    EXPECT_EQ(texto(janela->GetTitle()), TITULO_JANELA);
    EXPECT_EQ(texto(acesso(janela).entrada_ip()->GetHint()), DICA_IP);
    // Without this style wxWidgets does not generate wxEVT_TEXT_ENTER, and pressing Enter in the
    // address field could not start a lookup.
    EXPECT_TRUE(acesso(janela).entrada_ip()->HasFlag(wxTE_PROCESS_ENTER));
    // GetLabel() keeps the "&", unlike GetLabelText(), so these comparisons also pin down the Alt
    // shortcut letter of each button.
    EXPECT_EQ(texto(acesso(janela).botao_buscar()->GetLabel()), BOTAO_BUSCAR);
    EXPECT_EQ(texto(acesso(janela).botao_limpar()->GetLabel()), BOTAO_LIMPAR);
    EXPECT_EQ(texto(acesso(janela).botao_copiar()->GetLabel()), BOTAO_COPIAR);
    for (const auto& c : RESULTADO_CAMPOS) EXPECT_FALSE(campo(c.nome)->IsEditable()) << c.nome;
}

// A ordem de criação é a ordem do Tab e põe cada rótulo logo antes do seu
// campo; a linha de status vem por último, abaixo da área que rola.
TEST_F(Janela, OrdemDeCriacaoPoeCadaRotuloAntesDoSeuCampo) {
    ASSERT_EQ(janela->GetChildren().size(), 1u);
    std::vector<std::string> ordem;
    // Collects the leaf controls depth first, in creation order. It is a std::function because the
    // lambda calls itself. A container contributes its children and not itself, so the status
    // line, a sibling created after the scrolling area, lands at the end.
    std::function<void(wxWindow*)> juntar = [&](wxWindow* pai) {
        for (wxWindow* filho : pai->GetChildren()) {
            if (filho->IsTopLevel()) continue;
            if (!filho->GetChildren().empty()) {
                juntar(filho);  // a área que rola
                continue;
            }
            std::string classe = texto(filho->GetClassInfo()->GetClassName());
            ordem.push_back(classe + "|" + texto(filho->GetLabel()));
        }
    };
    juntar(janela->GetChildren().front());
    std::vector<std::string> esperado = {
        "wxStaticText|" + TITULO_JANELA, "wxStaticBox|" + CAIXA_CONSULTA, "wxStaticText|" + ROTULO_ENTRADA_IP,
        "wxTextCtrl|",                   "wxButton|" + BOTAO_BUSCAR,      "wxButton|" + BOTAO_LIMPAR,
        "wxButton|" + BOTAO_COPIAR,      "wxStaticBox|" + CAIXA_RESULTADO,
    };
    for (const auto& c : RESULTADO_CAMPOS) {
        // The colon is added by the window: the table holds "CEP", the label on screen reads
        // "CEP:".
        esperado.push_back("wxStaticText|" + std::string(c.rotulo) + ":");
        esperado.push_back("wxTextCtrl|");
    }
    esperado.push_back("wxStaticText|" + STATUS_INICIAL);
    // O rótulo de um controle de texto não é o seu valor; compara só a classe e o rótulo.
    for (auto& item : ordem) {
        // rfind() with position 0 can match just at the start, so this is a prefix test.
        if (item.rfind("wxTextCtrl|", 0) == 0) item = "wxTextCtrl|";
    }
    EXPECT_EQ(ordem, esperado);
}

// A janela abre no tamanho preferido ou maior, nunca menor do que o conteúdo
// precisa, e dentro da área de trabalho da tela.
TEST_F(Janela, TamanhoInicialEMinimoCabemOConteudoEATela) {
    wxWindow* painel = janela->GetChildren().front();
    // O conteúdo da área que rola, e a linha de status abaixo dele.
    wxWindow* rolavel = painel->GetChildren().front();
    // The sizer's minimum is the room the whole content needs. A client area at least that large
    // in both directions means nothing has to be scrolled.
    const wxSize conteudo = rolavel->GetSizer()->GetMinSize();
    const wxRect area = wxDisplay(janela).GetClientArea();
    ASSERT_GE(area.width, janela->GetSize().x);
    ASSERT_GE(area.height, janela->GetSize().y);
    EXPECT_GE(rolavel->GetClientSize().x, conteudo.x);
    EXPECT_GE(rolavel->GetClientSize().y, conteudo.y);
    EXPECT_GE(painel->GetClientSize().x, janela->FromDIP(640));
    EXPECT_LE(janela->GetMinSize().x, janela->GetSize().x);
    EXPECT_LE(janela->GetMinSize().y, janela->GetSize().y);

    // No tamanho mínimo, tudo ainda cabe sem rolar.
    janela->SetSize(janela->GetMinSize());
    // Gives the resize and the layout it triggers time to take effect before the sizes are read
    // again.
    processar_eventos(50ms);
    EXPECT_GE(rolavel->GetClientSize().x, conteudo.x);
    EXPECT_GE(rolavel->GetClientSize().y, conteudo.y);
    for (wxWindow* pai : {painel, rolavel}) {
        for (wxWindow* filho : pai->GetChildren()) {
            if (filho->IsTopLevel()) continue;
            const wxRect retangulo = filho->GetRect();
            // GetRect() is relative to the parent, so it can be compared directly with a rectangle
            // that starts at 0,0 and has the parent's client size. The height check below catches
            // a control that fits but has been squeezed until its text is cut.
            EXPECT_TRUE(wxRect(pai->GetClientSize()).Contains(retangulo)) << texto(filho->GetLabel());
            EXPECT_GE(retangulo.height, filho->GetBestSize().y) << texto(filho->GetLabel());
        }
    }
}

// Uma mensagem longa quebra dentro da janela: a linha de status mantém a
// largura que a janela lhe dá, cresce para conter cada linha, e o texto não muda.
TEST_F(Janela, StatusLongoQuebraDentroDaJanela) {
    // Thirty words make 7 + 29 × 8 = 239 characters. With the 41 of the prefix and the final full
    // stop, the status comes to 281, enough to need the three or more lines checked below.
    std::string longo = "palavra";
    for (int i = 0; i < 29; ++i) longo += " palavra";  // dentro do limite do tamanho de um motivo
    // The raw string ends right after the opening quote of the message value; the last piece
    // closes that quote and the object.
    servico.responder(RespostaFalsa::json(R"({"status":"fail","message":")" + longo + "\"}"));
    // Must be measured before the lookup, while the short initial status still fits on one line;
    // it is the unit for both height checks below.
    const int altura_uma_linha = acesso(janela).status()->GetSize().y;
    consultar("8.8.8.8");
    const std::string mensagem = "Não foi possível localizar o IP. Motivo: " + longo + ".";
    ASSERT_EQ(status(), mensagem) << "o texto não ganha quebras";
    wxWindow* painel = janela->GetChildren().front();
    const wxRect retangulo = acesso(janela).status()->GetRect();
    EXPECT_LE(retangulo.GetRight(), painel->GetClientSize().x);
    EXPECT_GE(retangulo.height, 3 * altura_uma_linha);
    EXPECT_LE(retangulo.GetBottom(), painel->GetVirtualSize().y);
    const wxRect caixa = campo("organizacao")->GetRect();
    // "organizacao" is the last result field, so if its bottom edge is above the status line, the
    // grown line covers none of them.
    EXPECT_LT(caixa.GetBottom(), retangulo.GetTop()) << "a linha de status não cobre os campos";

    // De volta a uma linha quando o texto fica curto de novo.
    acesso(janela).limpar();
    EXPECT_EQ(acesso(janela).status()->GetSize().y, altura_uma_linha);
}

TEST_F(Janela, SoACaixaDeResultadoCresceComAJanela) {
    const int altura_entrada = acesso(janela).entrada_ip()->GetSize().y;
    const int topo_status = acesso(janela).status()->GetPosition().y;
    janela->SetSize(wxSize(1000, 900));
    processar_eventos(50ms);
    // The layout is forced on the frame and then on its panel, so the positions read below belong
    // to the new size.
    janela->Layout();
    janela->GetChildren().front()->Layout();
    EXPECT_EQ(acesso(janela).entrada_ip()->GetSize().y, altura_entrada);
    // The status line sits below the result box, so moving down by more than 150 shows that the
    // box took up the extra height, while the entry keeps the height it had.
    EXPECT_GT(acesso(janela).status()->GetPosition().y, topo_status + 150);
    EXPECT_GT(acesso(janela).entrada_ip()->GetSize().x, 700);
    EXPECT_GT(campo("ip")->GetSize().x, 700);
    EXPECT_LT(acesso(janela).botao_buscar()->GetSize().x, 200) << "os botões mantêm o tamanho natural";
}

// --- uma consulta -----------------------------------------------------------

TEST_F(Janela, ConsultaBemSucedidaMostraFalaEFoca) {
    // The 300 ms delay leaves the lookup unfinished during the checks that follow buscar(). No
    // events are run between them, so they see exactly what buscar() itself did before returning.
    servico.responder(atrasada(RespostaFalsa::json(CORPO_BH), 300ms));
    // The surrounding spaces serve two checks further down: the field must keep them, and the
    // request must not carry them.
    digitar("  203.0.113.7 ");
    acesso(janela).buscar();

    EXPECT_TRUE(acesso(janela).consulta_em_andamento());
    EXPECT_EQ(status(), CONSULTANDO);
    EXPECT_EQ(valores(), aguardando_com(CONSULTANDO));
    EXPECT_EQ(falas(), (std::vector<std::string>{SAUDACAO, CONSULTANDO}));
    EXPECT_EQ(entradas_habilitadas(), std::vector<bool>(4, false));
    // buscar() disables the entry that had the focus, so the focus has to go to a control that
    // stays enabled; a keyboard or screen reader user would otherwise be left nowhere.
    EXPECT_EQ(wxWindow::FindFocus(), campo("ip")) << "o foco não fica num campo desligado";

    ASSERT_TRUE(esperar_ate([&] { return !acesso(janela).consulta_em_andamento(); }));
    EXPECT_EQ(valores(), VALORES_BH);
    EXPECT_EQ(status(), SUCESSO);
    EXPECT_EQ(falas().back(),
              INICIO_RESUMO + RESUMO_IP + "203.0.113.7. " + RESUMO_PAIS + "Brasil. " + RESUMO_REGIAO +
                  "Minas Gerais. " + RESUMO_CIDADE + "Belo Horizonte. " + RESUMO_PROVEDOR + "Exemplo Telecom.");
    // Greeting, progress, summary. SUCESSO is shown but not spoken by itself, and falar_status()
    // at the end of the test still speaks it on demand.
    EXPECT_EQ(falas().size(), 3u) << "o resumo é falado no lugar do status";
    EXPECT_EQ(wxWindow::FindFocus(), campo("ip"));
    long de = -1, ate = -1;
    campo("ip")->GetSelection(&de, &ate);
    EXPECT_EQ(de, ate) << "o campo recebe o foco sem o texto selecionado";
    EXPECT_EQ(entradas_habilitadas(), std::vector<bool>(4, true));
    EXPECT_TRUE(dialogos.vistos.empty());
    EXPECT_EQ(texto(acesso(janela).entrada_ip()->GetValue()), "  203.0.113.7 ") << "o endereço digitado fica como está";
    // The prefix includes the "?" right after the address, so leftover blanks in the path would
    // break the match.
    EXPECT_EQ(servico.linhas_de_pedido().at(0).rfind("GET /json/203.0.113.7?", 0), 0u);

    acesso(janela).falar_status();
    EXPECT_EQ(falas().back(), SUCESSO);
}

TEST_F(Janela, MesmoEnderecoDuasVezesPerguntaDuasVezes) {
    servico.responder_sempre(RespostaFalsa::json(CORPO_BH));
    consultar("203.0.113.7");
    consultar("203.0.113.7");
    // Two requests prove that the second answer was not taken from the first lookup.
    EXPECT_EQ(servico.quantos_pedidos(), 2u);
}

TEST_F(Janela, EnterEBuscarDuranteUmaConsultaNaoFazemNada) {
    servico.responder(atrasada(RespostaFalsa::json(CORPO_BH), 600ms));
    digitar("203.0.113.7");
    acesso(janela).buscar();
    ASSERT_TRUE(acesso(janela).consulta_em_andamento());

    // The events are handed directly to the controls' handlers, because a disabled control would
    // not receive a real key press or click. This checks the guard in the handler itself and not
    // merely the disabled state.
    wxCommandEvent enter(wxEVT_TEXT_ENTER, acesso(janela).entrada_ip()->GetId());
    enter.SetEventObject(acesso(janela).entrada_ip());
    acesso(janela).entrada_ip()->ProcessWindowEvent(enter);
    wxCommandEvent clique(wxEVT_BUTTON, acesso(janela).botao_buscar()->GetId());
    clique.SetEventObject(acesso(janela).botao_buscar());
    acesso(janela).botao_buscar()->ProcessWindowEvent(clique);
    acesso(janela).buscar();
    EXPECT_EQ(falas(), (std::vector<std::string>{SAUDACAO, CONSULTANDO}));
    EXPECT_EQ(entradas_habilitadas(), std::vector<bool>(4, false));

    ASSERT_TRUE(esperar_ate([&] { return !acesso(janela).consulta_em_andamento(); }));
    // Leaves time for an extra request to reach the service before the count is read.
    processar_eventos(200ms);
    EXPECT_EQ(servico.quantos_pedidos(), 1u);
}

TEST_F(Janela, EnterNoCampoDeEnderecoIniciaAConsulta) {
    servico.responder(RespostaFalsa::json(CORPO_BH));
    digitar("203.0.113.7");
    wxCommandEvent enter(wxEVT_TEXT_ENTER, acesso(janela).entrada_ip()->GetId());
    enter.SetEventObject(acesso(janela).entrada_ip());
    acesso(janela).entrada_ip()->ProcessWindowEvent(enter);
    // Waits for the success status and not for the lookup to be over: if Enter did nothing, no
    // lookup would be in progress and that other condition would hold at once.
    ASSERT_TRUE(esperar_ate([&] { return status() == SUCESSO; }));
    EXPECT_EQ(servico.quantos_pedidos(), 1u);
}

// --- falhas -----------------------------------------------------------------

struct CasoRecusado {
    // Plain pointers are enough here: they refer to literals or to the expected texts, which live
    // as long as the program.
    const char* digitado;
    const char* mensagem;
};

class EnderecoRecusado : public Janela, public testing::WithParamInterface<CasoRecusado> {};

TEST_P(EnderecoRecusado, MostraFalaAvisaEVoltaAoCampoSemPedido) {
    const auto& caso = GetParam();
    digitar(caso.digitado);
    // Runs inside the hook, while buscar() is still on the stack waiting for the box to close.
    // That is the one moment when the order of text, speech and focus can be observed.
    dialogos.ao_mostrar = [&] {
        // Com a caixa aberta: os textos visíveis e a fala já estão feitos, as
        // entradas nunca foram desligadas, e o foco ainda não se moveu.
        EXPECT_EQ(status(), caso.mensagem);
        EXPECT_EQ(entradas_habilitadas(), std::vector<bool>(4, true));
    };
    // A refused address is handled entirely inside this call, including the modal box, so nothing
    // needs to be waited for.
    acesso(janela).buscar();

    EXPECT_FALSE(acesso(janela).consulta_em_andamento());
    EXPECT_EQ(status(), caso.mensagem);
    EXPECT_EQ(valores(), aguardando_com(PREFIXO_ERRO + caso.mensagem));
    // CONSULTANDO is missing because the address is turned down before a lookup begins.
    EXPECT_EQ(falas(), (std::vector<std::string>{SAUDACAO, caso.mensagem}));
    ASSERT_NO_FATAL_FAILURE(uma_caixa(TITULO_ERRO, caso.mensagem));
    // The greeting and the error: the message had already been sent to speech when the box
    // appeared.
    EXPECT_EQ(dialogos.vistos[0].falas_antes, 2u);
    EXPECT_TRUE(entrada_com_foco_e_selecionada());
    EXPECT_EQ(texto(acesso(janela).entrada_ip()->GetValue()), caso.digitado);
    processar_eventos(100ms);
    EXPECT_EQ(servico.quantos_pedidos(), 0u);
}

// Empty and blank input ask for an address; anything else that is not acceptable is reported as
// invalid, including a host name, three octets, an octet of 256 and an IPv6 address with a zone.
INSTANTIATE_TEST_SUITE_P(Casos, EnderecoRecusado,
                         testing::Values(CasoRecusado{"", IP_VAZIO.c_str()}, CasoRecusado{"   \t", IP_VAZIO.c_str()},
                                         CasoRecusado{"exemplo.com.br", IP_INVALIDO.c_str()},
                                         CasoRecusado{"1.2.3", IP_INVALIDO.c_str()},
                                         CasoRecusado{"256.1.1.1", IP_INVALIDO.c_str()},
                                         CasoRecusado{"fe80::1%eth0", IP_INVALIDO.c_str()}));

struct CasoFalha {
    const char* nome;
    int status;
    const char* corpo;
    // An owned string, unlike in CasoRecusado, because several messages are joined from pieces and
    // a pointer into that temporary would dangle.
    std::string mensagem;
};

class ConsultaFalha : public Janela, public testing::WithParamInterface<CasoFalha> {};

TEST_P(ConsultaFalha, MostraAMensagemComoEstaEVoltaAoCampo) {
    const auto& caso = GetParam();
    servico.responder(RespostaFalsa::json(caso.corpo, caso.status));
    consultar("192.168.0.1");

    EXPECT_EQ(status(), caso.mensagem);
    EXPECT_EQ(valores(), aguardando_com(PREFIXO_ERRO + caso.mensagem));
    // Unlike a refused address, this one passes the local check, so the progress text is spoken
    // before the failure.
    EXPECT_EQ(falas(), (std::vector<std::string>{SAUDACAO, CONSULTANDO, caso.mensagem}));
    ASSERT_NO_FATAL_FAILURE(uma_caixa(TITULO_ERRO, caso.mensagem));
    EXPECT_EQ(entradas_habilitadas(), std::vector<bool>(4, true));
    EXPECT_TRUE(entrada_com_foco_e_selecionada());
    acesso(janela).falar_status();
    EXPECT_EQ(falas().back(), caso.mensagem);
}

// The 503 case carries a "success" body to show that the HTTP status decides. " Invalid Query "
// must be recognised despite its case and blanks; other reasons are shown after the prefix with a
// full stop added. The final lambda turns `nome` into the test suffix, so names must be unique and
// alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Casos, ConsultaFalha,
    testing::Values(
        CasoFalha{"FaixaPrivada", 200, R"({"status":"fail","message":"private range","query":"192.168.0.1"})",
                  PREFIXO_MOTIVO + "private range."},
        CasoFalha{"ServicoRecusaComoInvalido", 200, R"({"status":"fail","message":" Invalid Query "})",
                  IP_INVALIDO},
        CasoFalha{"ErroDoServidor", 503, R"({"status":"success"})", ERRO_SERVICO},
        CasoFalha{"ComEComercial", 200, R"({"status":"fail","message":"A & B"})",
                  PREFIXO_MOTIVO + "A & B."},
        CasoFalha{"NaoEJson", 200, "<html>oi</html>", RESPOSTA_INVALIDA}),
    [](const auto& info) { return std::string(info.param.nome); });

// Um byte malformado num valor é lido igual na tela, na fala e na área de
// transferência: um caractere de substituição, e o resto do texto mantido.
TEST_F(Janela, UmByteMalformadoApareceEEFaladoDaMesmaForma) {
    // The result is built in memory, so the bad byte reaches ResultadoIP::de_api without going
    // through a JSON parser first.
    abrir([](const std::string&) {
        return ResultadoIP::de_api(nlohmann::json{{"query", "8.8.8.8"}, {"city", std::string("Bel\xff Horizonte")}});
    });
    consultar("8.8.8.8");
    EXPECT_EQ(texto(campo("cidade")->GetValue()), "Bel\uFFFD Horizonte");
    // The ". " on both sides ties the match to a complete item of the summary, not to a fragment
    // of one.
    EXPECT_NE(falas().back().find(". " + RESUMO_CIDADE + "Bel\uFFFD Horizonte. "), std::string::npos) << falas().back();
    acesso(janela).copiar_resultado();
    EXPECT_NE(ler_area_transferencia().find(ROTULO_CIDADE + ": Bel\uFFFD Horizonte\n"), std::string::npos);
}

// Só uma falha que traz um texto para o usuário mostra esse texto; qualquer
// outra coisa que uma consulta lance é informada com a mensagem geral do
// serviço, nunca com as palavras de uma biblioteca.
TEST_F(Janela, SoFalhasComTextoParaOUsuarioMostramOProprioTexto) {
    using Consulta = JanelaDirigida::FuncaoConsulta;
    struct Caso {
        const char* nome;
        Consulta consultar;
        std::string mensagem;
    };
    // The explicit return type is required: a lambda that just throws would be deduced as
    // returning void and would not fit FuncaoConsulta.
    const std::vector<Caso> casos = {
        {"falha da consulta", [](const std::string&) -> ResultadoIP { throw FalhaConsulta("A consulta parou aqui."); },
         "A consulta parou aqui."},
        {"erro de entrada", [](const std::string&) -> ResultadoIP { throw ErroEntrada(IP_INVALIDO); }, IP_INVALIDO},
        {"memória esgotada", [](const std::string&) -> ResultadoIP { throw std::bad_alloc(); }, ERRO_SERVICO},
        {"exceção da biblioteca", [](const std::string&) -> ResultadoIP { throw std::out_of_range("vector::at"); },
         ERRO_SERVICO},
        {"algo que nem é exceção", [](const std::string&) -> ResultadoIP { throw 42; }, ERRO_SERVICO},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        abrir(caso.consultar);
        // The hook outlives each window, so the box of the previous case has to go before the
        // count of one is checked.
        dialogos.vistos.clear();
        consultar("8.8.8.8");
        EXPECT_EQ(status(), caso.mensagem);
        EXPECT_EQ(valores(), aguardando_com(PREFIXO_ERRO + caso.mensagem));
        EXPECT_EQ(falas().back(), caso.mensagem);
        ASSERT_EQ(dialogos.vistos.size(), 1u);
        EXPECT_EQ(dialogos.vistos[0].mensagem, caso.mensagem);
    }
}

TEST_F(Janela, EnderecoRecusadoDepoisDeUmResultadoSubstituiOResultado) {
    servico.responder(RespostaFalsa::json(CORPO_BH));
    consultar("203.0.113.7");
    ASSERT_EQ(valores(), VALORES_BH);
    digitar("não é ip");
    acesso(janela).buscar();
    // The whole result is replaced, not just the first field, so no value of the earlier address
    // stays beside the error.
    EXPECT_EQ(valores(), aguardando_com(PREFIXO_ERRO + IP_INVALIDO));
}

TEST_F(Janela, SemConexaoMostraAMensagemDeConexao) {
    // Repeats the steps of abrir_janela by hand, because this window needs another service
    // address. The pointer is cleared in between so that TearDown has nothing stale to destroy if
    // a later step throws.
    janela->Destroy();
    janela = nullptr;
    limpar_falas();
    const std::string url = "http://127.0.0.1:" + std::to_string(porta_recusada()) + "/json/{ip}";
    janela = janela_com_servico(url);
    janela->Show();
    ASSERT_TRUE(esperar_ate([] { return !falas().empty(); }));
    consultar("8.8.8.8");
    EXPECT_EQ(status(), SEM_CONEXAO);
}

// --- fechar durante uma consulta --------------------------------------------

TEST_F(Janela, FecharDuranteAConsultaDescartaODesfecho) {
    servico.responder(atrasada(RespostaFalsa::json(CORPO_BH), 400ms));
    digitar("203.0.113.7");
    acesso(janela).buscar();
    // Makes sure the request has arrived, so the window closes in the middle of the lookup and not
    // before it begins.
    ASSERT_TRUE(servico.esperar_pedidos(1, 5s));
    janela->Close();
    janela = nullptr;
    // Well past the 400 ms of the answer, so the late outcome has its chance to arrive while
    // events are running and the window is gone.
    processar_eventos(900ms);
    EXPECT_EQ(falas(), (std::vector<std::string>{SAUDACAO, CONSULTANDO}));
    EXPECT_TRUE(dialogos.vistos.empty());
}

TEST_F(Janela, FecharComFalhaPendenteNaFilaNaoMostraNada) {
    // O desfecho já está na fila quando a janela some.
    servico.responder(RespostaFalsa::json("{}", 500));
    digitar("203.0.113.7");
    acesso(janela).buscar();
    ASSERT_TRUE(servico.esperar_pedidos(1, 5s));
    // Nenhum evento é processado daqui até o fechamento: a linha de trabalho põe
    // a sua chamada na fila enquanto isso, e ela precisa ser descartada com a janela.
    std::this_thread::sleep_for(300ms);
    janela->Close();
    janela = nullptr;
    processar_eventos(300ms);
    // The failure was neither spoken nor shown: the greeting and the progress text are still the
    // only entries.
    EXPECT_EQ(falas(), (std::vector<std::string>{SAUDACAO, CONSULTANDO}));
    EXPECT_TRUE(dialogos.vistos.empty());
}

// --- limpar -----------------------------------------------------------------

TEST_F(Janela, LimparVoltaAoEstadoInicialComOutroStatus) {
    servico.responder(RespostaFalsa::json(CORPO_BH));
    consultar("203.0.113.7");
    for (int vez = 0; vez < 2; ++vez) {  // também numa janela que já está limpa
        acesso(janela).limpar();
        EXPECT_EQ(texto(acesso(janela).entrada_ip()->GetValue()), "");
        // Back to SEM_CONSULTA, the text of a fresh window, and not the AGUARDANDO used while a
        // lookup runs or after it fails.
        EXPECT_EQ(valores(), std::vector<std::string>(RESULTADO_CAMPOS.size(), SEM_CONSULTA));
        EXPECT_EQ(status(), LIMPOS);
        EXPECT_EQ(falas().back(), LIMPOS);
        EXPECT_TRUE(entrada_com_foco_e_selecionada());
    }
    EXPECT_TRUE(dialogos.vistos.empty());
}

// --- copiar -----------------------------------------------------------------

TEST_F(Janela, CopiarUmResultadoPoeDezLinhasExatas) {
    servico.responder(RespostaFalsa::json(CORPO_BH));
    consultar("203.0.113.7");
    // A successful lookup leaves the focus on the first result field, so it is moved elsewhere to
    // make the focus check at the end meaningful.
    acesso(janela).entrada_ip()->SetFocus();
    // The second round copies while this process already owns the clipboard.
    for (int vez = 0; vez < 2; ++vez) {
        acesso(janela).copiar_resultado();
        EXPECT_EQ(status(), COPIADO);
        EXPECT_EQ(falas().back(), COPIADO);
        EXPECT_EQ(ler_area_transferencia(), TEXTO_COPIADO_BH);
    }
    EXPECT_TRUE(dialogos.vistos.empty());
    EXPECT_EQ(wxWindow::FindFocus(), acesso(janela).entrada_ip()) << "o foco não se move";
}

TEST_F(Janela, CopiarSemResultadoRecusaEGuardaOQueHavia) {
    struct Situacao {
        const char* nome;
        std::function<void()> preparar;
    };
    // The situations run one after another in the same window, so each starts from what the
    // previous one left behind. Those that reach the service queue their own answer first.
    const std::vector<Situacao> situacoes = {
        {"logo ao abrir", [] {}},
        {"depois de um endereço recusado", [&] { digitar("x"); acesso(janela).buscar(); }},
        {"depois de uma falha", [&] { servico.responder(RespostaFalsa::json("{}", 500)); consultar("8.8.8.8"); }},
        {"depois de limpar", [&] { servico.responder(RespostaFalsa::json(CORPO_BH)); consultar("8.8.8.8"); acesso(janela).limpar(); }},
    };
    for (const auto& situacao : situacoes) {
        SCOPED_TRACE(situacao.nome);
        situacao.preparar();
        escrever_area_transferencia_externa("conteúdo anterior");
        // Cleared after the preparation, because a refused or failed lookup opens a box of its
        // own, and uma_caixa() accepts exactly one.
        dialogos.vistos.clear();
        const auto falas_antes = falas().size();
        acesso(janela).copiar_resultado();
        EXPECT_EQ(status(), NADA_A_COPIAR);
        EXPECT_EQ(falas().size(), falas_antes + 1);
        EXPECT_EQ(falas().back(), NADA_A_COPIAR);
        ASSERT_NO_FATAL_FAILURE(uma_caixa(TITULO_COPIAR, NADA_A_COPIAR, wxICON_INFORMATION));
        // One more than before the copy: the refusal was spoken before its box appeared.
        EXPECT_EQ(dialogos.vistos[0].falas_antes, falas_antes + 1);
        EXPECT_TRUE(entrada_com_foco_e_selecionada());
        EXPECT_EQ(ler_area_transferencia(), "conteúdo anterior");
    }
}

// Os textos provisórios marcam a falta de resultado pelo valor inteiro do
// campo: um valor que só contém as palavras deles é copiado como qualquer outro.
TEST_F(Janela, SoUmValorIgualAUmMarcadorRecusaACopia) {
    struct Caso {
        std::string organizacao;  ///< como o serviço o envia
        std::string mostrado;     ///< como o campo o mostra
        bool copia;
    };
    // Text around a marker, or a different letter case, still counts as a real value and is
    // copied. The last case is trimmed first, so " Aguardando consulta " is shown as the bare
    // marker and refuses the copy.
    for (const Caso& caso : {Caso{SEM_CONSULTA + " Ltda", SEM_CONSULTA + " Ltda", true},
                             Caso{"Grupo " + AGUARDANDO, "Grupo " + AGUARDANDO, true},
                             Caso{"sem consulta ltda", "sem consulta ltda", true},
                             Caso{"AGUARDANDO CONSULTA", "AGUARDANDO CONSULTA", true},
                             Caso{SEM_CONSULTA, SEM_CONSULTA, false},
                             Caso{" " + AGUARDANDO + " ", AGUARDANDO, false}}) {
        SCOPED_TRACE(caso.organizacao);
        servico.responder(RespostaFalsa::json(R"({"status":"success","query":"8.8.8.8","org":")" +
                                              std::string(caso.organizacao) + "\"}"));
        consultar("8.8.8.8");
        ASSERT_EQ(texto(campo("organizacao")->GetValue()), caso.mostrado);
        // A known text from another program makes both outcomes visible: a copy replaces it, a
        // refusal leaves it as it was.
        escrever_area_transferencia_externa("conteúdo anterior");
        acesso(janela).copiar_resultado();
        EXPECT_EQ(status(), caso.copia ? COPIADO
                                       : NADA_A_COPIAR);
        const std::string area = ler_area_transferencia();
        if (caso.copia) {
            // The leading line break anchors the match to the start of a line, so the label cannot
            // be found inside another value.
            EXPECT_NE(area.find("\n" + ROTULO_ORGANIZACAO + ": " + caso.mostrado), std::string::npos) << area;
        } else {
            EXPECT_EQ(area, "conteúdo anterior");
        }
    }
}

TEST_F(Janela, AreaDeTransferenciaOcupadaAvisaSemMoverOFoco) {
    // The test keeps its own shared pointer, so the counter can still be read after the window has
    // received the object.
    auto area = std::make_shared<AreaOcupada>();
    abrir(area);
    servico.responder(RespostaFalsa::json(CORPO_BH));
    consultar("203.0.113.7");
    // The focus is put on the copy button, as if the user had pressed it, because this failure
    // must leave it there; the refusal for lack of a result moves it to the address entry instead.
    acesso(janela).botao_copiar()->SetFocus();
    processar_eventos(20ms);
    escrever_area_transferencia_externa("conteúdo anterior");
    dialogos.vistos.clear();
    acesso(janela).copiar_resultado();
    EXPECT_EQ(area->tentativas, 1);
    EXPECT_EQ(status(), SEM_AREA_DE_TRANSFERENCIA);
    EXPECT_EQ(falas().back(), SEM_AREA_DE_TRANSFERENCIA);
    ASSERT_NO_FATAL_FAILURE(uma_caixa(TITULO_ERRO, SEM_AREA_DE_TRANSFERENCIA));
    // Lets a focus change queued by the copy take effect, so the check below would notice it.
    processar_eventos(20ms);
    EXPECT_EQ(wxWindow::FindFocus(), acesso(janela).botao_copiar());
    EXPECT_EQ(ler_area_transferencia(), "conteúdo anterior");
}

}  // namespace
}  // namespace lumiral::teste
