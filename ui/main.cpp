#include <cstdio>
#include <cstdlib>

#include <wx/app.h>
#include <wx/uilocale.h>

#include "lookup/cliente_http.h"
#include "speech/fala.h"
#include "ui/busca_de_bibliotecas.h"
#include "ui/lumiral_frame.h"

namespace {

class AplicacaoLumiral : public wxApp {
public:
    bool OnInit() override {
        // As palavras do próprio toolkit (o papel de uma caixa de mensagem, os
        // botões dela) no idioma do usuário. Os números nunca são formatados
        // pelo locale: os campos mostram o texto do serviço como ele veio.
        wxUILocale::UseDefault();
        (new lumiral::LumiralFrame())->Show();
        return true;
    }
};

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(AplicacaoLumiral);

int main(int argc, char** argv) {
    lumiral::restringir_busca_de_bibliotecas();
    // Como o main do próprio wxWidgets: em release (NDEBUG), sem diálogos de
    // asserção nem registro de depuração.
    wxDISABLE_DEBUG_SUPPORT();
    // Toda biblioteca que o programa carrega é carregada aqui, antes da janela:
    // enquanto uma carga roda, o carregador fica travado para todas as linhas de
    // execução, e a da interface esperaria por ele na sua próxima carga (a do
    // cursor da primeira caixa de mensagem, por exemplo).
    lumiral::cliente_http_disponivel();
    lumiral::iniciar_fala();
    // Nenhum argumento chega ao toolkit, que os obedeceria (o GTK abre a tela de
    // --display= e carrega o módulo de --gtk-module=).
    char nome_padrao[] = "lumiral";
    char* argumentos[] = {argc > 0 && argv[0] ? argv[0] : nome_padrao, nullptr};
    int quantos = 1;
    // Nem uma consulta que espera a rede nem uma inicialização da libcurl que
    // não terminou (quase sempre travada) são esperadas: o processo acaba na
    // hora, antes que uma rotina de saída desmonte o que ela monta.
    const int codigo = wxEntry(quantos, argumentos) == 0 ? 0 : 1;
    if (!lumiral::encerrar_cliente_http()) {
        std::fflush(nullptr);
        std::_Exit(codigo);
    }
    return codigo;
}
