// A janela numa máquina sem libcurl: roda com a biblioteca escondida
// (tests/lookup/esconder_libcurl.sh).
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "lookup/cliente_http.h"
#include "tests/textos_esperados.h"
#include "tests/ui/acesso_janela.h"
#include "tests/ui/ambiente_gui.h"
#include "ui/lumiral_frame.h"

namespace lumiral::teste {
namespace {

using namespace std::chrono_literals;
using namespace lumiral::teste::esperado;

// Runs the window while cliente_http_disponivel() is false and checks what is shown and spoken.
// The fixture opens the window and waits for a first dialog, so a test body starts with the
// startup warning already in dialogos.vistos. One test inspects that entry; the other two clear
// the list first, so the single entry they then expect comes from their own search.
const std::string AVISO = CLIENTE_HTTP_AUSENTE + " " + AVISO_INTERFACE_ABERTA + " " + COMO_INSTALAR_LINUX;
const std::string FALHA = CLIENTE_HTTP_AUSENTE + " " + COMO_INSTALAR_LINUX;

class SemClienteHttp : public testing::Test {
protected:
    // A fatal assertion here skips the test body but not TearDown, so janela can still be null
    // there.
    void SetUp() override {
        ASSERT_FALSE(cliente_http_disponivel()) << "rode com a libcurl escondida";
        limpar_falas();
        janela = new LumiralFrame();
        janela->Show();
        ASSERT_TRUE(esperar_ate([&] { return !dialogos.vistos.empty(); })) << "o aviso não apareceu";
    }
    void TearDown() override {
        if (janela) janela->Destroy();
        // Destroy() can leave a top-level window queued for deletion until events are processed.
        processar_eventos(50ms);
    }
    std::string status() const { return acesso(janela).status()->GetLabelText().utf8_string(); }

    // Constructed with the fixture, before SetUp, so it already exists when the window raises its
    // first dialog.
    GanchoDialogos dialogos;
    LumiralFrame* janela = nullptr;
};

TEST_F(SemClienteHttp, AvisaDepoisDaSaudacaoComCaixaPropria) {
    EXPECT_EQ(status(), AVISO);
    EXPECT_EQ(falas(), (std::vector<std::string>{SAUDACAO, AVISO}));
    ASSERT_EQ(dialogos.vistos.size(), 1u);
    const auto& caixa = dialogos.vistos[0];
    EXPECT_EQ(caixa.titulo, TITULO_DEPENDENCIA);
    EXPECT_EQ(caixa.mensagem, AVISO);
    EXPECT_EQ(caixa.estilo & (wxOK | wxICON_WARNING), wxOK | wxICON_WARNING);
    EXPECT_EQ(caixa.falas_antes, 2u);
    EXPECT_EQ(caixa.foco, acesso(janela).entrada_ip()) << "o foco chega antes da caixa";

    acesso(janela).falar_status();
    EXPECT_EQ(falas().back(), AVISO);
}

TEST_F(SemClienteHttp, ConsultaFalhaPelaMensagemDoClienteAusente) {
    dialogos.vistos.clear();
    acesso(janela).entrada_ip()->ChangeValue("8.8.8.8");
    acesso(janela).buscar();
    ASSERT_TRUE(esperar_ate([&] { return !acesso(janela).consulta_em_andamento(); }));
    EXPECT_EQ(status(), FALHA);
    ASSERT_EQ(dialogos.vistos.size(), 1u);
    EXPECT_EQ(dialogos.vistos[0].titulo, TITULO_ERRO);
    EXPECT_EQ(dialogos.vistos[0].mensagem, FALHA);
}

TEST_F(SemClienteHttp, EnderecoRecusadoAindaEAvisadoPrimeiroPelaVerificacao) {
    dialogos.vistos.clear();
    acesso(janela).entrada_ip()->ChangeValue("");
    acesso(janela).buscar();
    // Checked without waiting: an empty address has to be refused inside buscar(), with no query
    // left running.
    EXPECT_FALSE(acesso(janela).consulta_em_andamento());
    EXPECT_EQ(status(), IP_VAZIO);
    ASSERT_EQ(dialogos.vistos.size(), 1u);
}

}  // namespace
}  // namespace lumiral::teste
