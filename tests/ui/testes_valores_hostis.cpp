// Valores de uma resposta hostil que chegam à janela de verdade: um NUL,
// caracteres de controle, marcas de direção, um texto de 100 000 caracteres; e
// motivos de falha de um megabyte, de milhares de palavras, de centenas de
// linhas. A consulta dá certo, a janela mostra o valor como a consulta o deu
// (tanto dele quanto o campo do toolkit comporta), o resumo falado vem
// inteiro, e a cópia põe na área de transferência exatamente o texto mostrado.
// A janela de verdade no X, o serviço falso no loopback, a biblioteca de fala
// gravadora ao lado do programa de teste.
#include <string>
#include <vector>

#include <gtk/gtk.h>
#include <gtest/gtest.h>
#include <wx/gdicmn.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include "lookup/campos.h"
#include "lookup/consulta_interna.h"
#include "tests/textos_esperados.h"
#include "tests/ui/acesso_janela.h"
#include "tests/ui/ambiente_gui.h"
#include "tests/servico_falso/servico_falso.h"
#include "ui/lumiral_frame.h"

namespace lumiral::teste {
namespace {

using namespace std::chrono_literals;
using namespace lumiral::teste::esperado;


struct CasoValor {
    std::string nome;
    std::string cidade_json;  ///< o membro "city" como o serviço o escreve (texto JSON)
    std::string cidade;       ///< o valor que a consulta dá
    /// Uma entrada de texto do GTK guarda no máximo 65 535 bytes de texto: além
    /// disso o campo mostraria o começo do valor, cortado entre dois caracteres.
    bool cabe_no_campo = true;
};

std::ostream& operator<<(std::ostream& saida, const CasoValor& caso) { return saida << caso.nome; }

std::string alternado(int caracteres) {
    std::string texto;
    for (int i = 0; i < caracteres; ++i) texto += i % 2 ? "ç" : "a";
    return texto;
}

// Um valor é texto de fora: mostrado, falado e copiado como uma linha de no
// máximo 300 caracteres e "…", sem os controles que viram o texto ao contrário
// nem invisíveis nas pontas; sem nada visível, "Não disponível".
std::vector<CasoValor> casos() {
    return {
        {"nul", R"("São\u0000 Paulo")", "São Paulo"},
        {"caracteres_de_controle", R"("a\u0001b\u0007c\u001bd\u007fe")", "a b c d e"},
        {"tabulacao_e_quebra_de_linha", R"("Rio\tde\nJaneiro\r")", "Rio de Janeiro"},
        {"marcas_de_direcao_e_largura_zero", R"("\u202eoluaP\u202c\u200b\ufeff")", "oluaP"},
        {"marcas_de_direcao_antes_de_numeros", R"("\u200f-23.5475 \u061c-12 \u200e1")", "-23.5475 -12 1"},
        {"so_invisiveis", R"("\u200b\u2060\ufeff")", NAO_DISPONIVEL},
        {"cem_mil_caracteres", "\"" + alternado(100000) + "\"", alternado(300) + "…"},
    };
}

/// A janela de verdade contra o serviço falso, aberta e com a saudação feita.
template <class Caso>
class JanelaComServico : public testing::TestWithParam<Caso> {
protected:
    void SetUp() override {
        limpar_falas();
        janela = janela_com_servico(servico.url_modelo());
        janela->Show();
        ASSERT_TRUE(esperar_ate([] { return !falas().empty(); })) << "a saudação não foi falada";
    }

    void TearDown() override {
        if (janela) janela->Destroy();
        processar_eventos(50ms);
    }

    ServicoFalso servico;
    LumiralFrame* janela = nullptr;
};

class ValorNaJanela : public JanelaComServico<CasoValor> {
protected:
    std::string campo(std::string_view nome) const {
        return acesso(janela).resultado_controles().at(std::string(nome))->GetValue().utf8_string();
    }

    GanchoDialogos dialogos;
};

TEST_P(ValorNaJanela, AparecePorInteiroEACopiaFunciona) {
    const CasoValor& caso = GetParam();
    servico.responder(RespostaFalsa::json(
        R"({"status":"success","query":"8.8.8.8","country":"Brasil","regionName":"São Paulo","city":)" +
        caso.cidade_json + R"(,"zip":"01310-100","isp":"Provedor Exemplo"})"));

    acesso(janela).entrada_ip()->ChangeValue("8.8.8.8");
    acesso(janela).buscar();
    ASSERT_TRUE(esperar_ate([&] { return !acesso(janela).consulta_em_andamento(); }));

    EXPECT_TRUE(dialogos.vistos.empty());
    EXPECT_EQ(acesso(janela).status()->GetLabelText().utf8_string(), SUCESSO);
    // Comparados por sinais e tamanhos: uma falha não pode imprimir 100 000 caracteres.
    const std::string mostrado = campo("cidade");
    EXPECT_FALSE(mostrado.empty());
    EXPECT_TRUE(wxString::FromUTF8(mostrado).utf8_string() == mostrado) << "o campo tem UTF-8 inválido";
    EXPECT_TRUE(caso.cidade.compare(0, mostrado.size(), mostrado) == 0) << "o campo não mostra o início do valor";
    if (caso.cabe_no_campo) {
        EXPECT_EQ(mostrado.size(), caso.cidade.size());
    } else {
        EXPECT_GT(mostrado.size(), 65535u - 4) << "o campo mostra só " << mostrado.size() << " bytes";
    }
    const std::string resumo = INICIO_RESUMO + RESUMO_IP + "8.8.8.8. " + RESUMO_PAIS + "Brasil. " + RESUMO_REGIAO +
                               "São Paulo. " + RESUMO_CIDADE + caso.cidade + ". " + RESUMO_PROVEDOR +
                               "Provedor Exemplo.";
    EXPECT_TRUE(falas().back() == resumo) << "o resumo falado não traz o valor inteiro";

    std::string esperado;
    for (const auto& c : RESULTADO_CAMPOS) {
        if (!esperado.empty()) esperado += '\n';
        esperado += std::string(c.rotulo) + ": " + campo(c.nome);
    }
    acesso(janela).copiar_resultado();
    EXPECT_EQ(acesso(janela).status()->GetLabelText().utf8_string(), COPIADO);
    const std::string copiado = ler_area_transferencia();
    EXPECT_TRUE(copiado == esperado) << "copiados " << copiado.size() << " bytes, esperados " << esperado.size();
    EXPECT_TRUE(dialogos.vistos.empty());
}

INSTANTIATE_TEST_SUITE_P(Respostas, ValorNaJanela, testing::ValuesIn(casos()),
                         [](const testing::TestParamInfo<CasoValor>& info) { return info.param.nome; });

// ---------------------------------------------------------------------------
// Um motivo de falha de uma resposta hostil: a janela mostra e fala uma forma
// limitada, de uma linha, dele, e a caixa de mensagem de verdade cabe na tela,
// também para um motivo que é uma palavra longa só.

/// Deixa uma caixa de mensagem aparecer de verdade, a mede quando o GTK a
/// organizou e a fecha como o OK fecharia. Desiste depois de alguns segundos,
/// deixando o tamanho vazio.
class CaixaMedida : public wxModalDialogHook {
public:
    CaixaMedida() {
        _relogio.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { medir(); });
        Register();
    }
    std::string mensagem;
    wxSize tamanho;

protected:
    int Enter(wxDialog* dialogo) override {
        if (auto* caixa = dynamic_cast<wxMessageDialog*>(dialogo)) mensagem = caixa->GetMessage().utf8_string();
        _dialogo = dialogo;
        _tentativas = 0;
        _relogio.Start(20);
        return wxID_NONE;
    }
    void Exit(wxDialog*) override { _relogio.Stop(); }

private:
    void medir() {
        auto* caixa = static_cast<GtkWidget*>(_dialogo->GetHandle());
        if (!caixa) return;
        const bool pronta = gtk_widget_get_mapped(caixa) && gtk_widget_get_allocated_height(caixa) > 1;
        if (!pronta && ++_tentativas < 250) return;
        if (pronta) tamanho = wxSize(gtk_widget_get_allocated_width(caixa), gtk_widget_get_allocated_height(caixa));
        _relogio.Stop();
        gtk_dialog_response(GTK_DIALOG(caixa), GTK_RESPONSE_OK);
    }

    wxDialog* _dialogo = nullptr;
    int _tentativas = 0;
    wxTimer _relogio;
};

struct CasoMotivo {
    std::string nome;
    std::string motivo_json;  ///< o conteúdo do membro "message" como o serviço o escreve
    std::string mostrado;     ///< o motivo como a janela o mostra e fala
};

std::ostream& operator<<(std::ostream& saida, const CasoMotivo& caso) { return saida << caso.nome; }

std::string repetido(const std::string& texto, std::size_t vezes) {
    std::string saida;
    for (std::size_t i = 0; i < vezes; ++i) saida += texto;
    return saida;
}

std::vector<CasoMotivo> casos_motivo() {
    return {
        // Tanto quanto o limite de tamanho da resposta deixa passar.
        {"um_mega_byte", repetido("falso motivo ", (LIMITE_CORPO_BYTES - 100) / 13),
         repetido("falso motivo ", 23) + "f…"},
        {"um_mega_byte_sem_espacos", std::string(LIMITE_CORPO_BYTES - 100, 'a'), std::string(300, 'a') + "…"},
        {"duas_mil_palavras_curtas", repetido("ab ", 2048), repetido("ab ", 99) + "ab…"},
        {"trezentas_linhas", repetido("x\\n", 300), repetido("x ", 149) + "x…"},
        {"bandeira_no_corte", std::string(299, 'a') + repetido("\U0001F1E7\U0001F1F7", 2),
         std::string(299, 'a') + "\U0001F1E7\U0001F1F7" + RETICENCIAS},
        {"so_invisiveis", R"(\u200b\u2060\ufeff)", NAO_DISPONIVEL},
    };
}

std::string sem_espacos_de_largura_zero(std::string texto) {
    for (std::size_t i; (i = texto.find("\u200b")) != std::string::npos;) texto.erase(i, 3);
    return texto;
}

class MotivoNaJanela : public JanelaComServico<CasoMotivo> {
protected:
    CaixaMedida caixa;
};

TEST_P(MotivoNaJanela, ApareceLimitadoEmUmaLinhaEACaixaCabeNaTela) {
    const CasoMotivo& caso = GetParam();
    servico.responder(RespostaFalsa::json(R"({"status":"fail","message":")" + caso.motivo_json + "\"}"));
    acesso(janela).entrada_ip()->ChangeValue("8.8.8.8");
    acesso(janela).buscar();
    ASSERT_TRUE(esperar_ate([&] { return !acesso(janela).consulta_em_andamento(); }));
    ASSERT_TRUE(esperar_ate([&] { return !caixa.mensagem.empty() && caixa.tamanho != wxSize(); }, 10s))
        << "a caixa não apareceu ou não foi medida";

    // Comparados por sinais e tamanhos: uma falha não pode imprimir um megabyte.
    const auto igual = [](const std::string& obtido, const std::string& esperado) {
        if (obtido == esperado) return testing::AssertionSuccess();
        return testing::AssertionFailure() << obtido.size() << " bytes, começando por \"" << obtido.substr(0, 80)
                                           << "\"; esperados " << esperado.size();
    };
    const std::string mensagem = PREFIXO_MOTIVO + caso.mostrado + ".";
    EXPECT_TRUE(igual(acesso(janela).status()->GetLabelText().utf8_string(), mensagem)) << "status";
    EXPECT_TRUE(igual(acesso(janela).resultado_controles().at("ip")->GetValue().utf8_string(), PREFIXO_ERRO + mensagem)) << "ip";
    EXPECT_TRUE(igual(falas().back(), mensagem)) << "fala";
    // Só a caixa ganha oportunidades de quebra (espaços de largura zero) nas palavras longas.
    EXPECT_TRUE(igual(sem_espacos_de_largura_zero(caixa.mensagem), mensagem)) << "caixa";
    const wxSize tela = wxGetDisplaySize();
    EXPECT_LE(caixa.tamanho.x, tela.x) << "a caixa tem " << caixa.tamanho.x << " px de largura";
    EXPECT_LE(caixa.tamanho.y, tela.y) << "a caixa tem " << caixa.tamanho.y << " px de altura";
}

INSTANTIATE_TEST_SUITE_P(Respostas, MotivoNaJanela, testing::ValuesIn(casos_motivo()),
                         [](const testing::TestParamInfo<CasoMotivo>& info) { return info.param.nome; });

}  // namespace
}  // namespace lumiral::teste
