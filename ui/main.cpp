// Ponto de entrada: prepara o cliente HTTP e a fala, depois abre a janela.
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
    // O que o próprio main do wxWidgets faz: uma construção de release
    // (NDEBUG) não mostra diálogos de asserção nem registra mensagens de
    // depuração; uma construção de depuração mantém os dois.
    wxDISABLE_DEBUG_SUPPORT();
    // Os dois são preparados uma vez só, antes que exista qualquer janela,
    // nesta ordem (só a inicialização da libcurl, que pode travar, segue
    // depois numa linha de execução própria). Toda biblioteca que o próprio programa
    // carrega é carregada aqui: enquanto uma carga roda, o carregador do
    // sistema fica travado para todas as linhas de execução, e a da interface
    // esperaria por ele na sua próxima carga (a do cursor da primeira caixa de
    // mensagem, por exemplo).
    lumiral::cliente_http_disponivel();
    lumiral::iniciar_fala();
    // O programa não aceita argumentos, e nenhum chega ao toolkit, que os
    // obedeceria (o GTK abre a tela indicada por --display= e carrega o módulo
    // indicado por --gtk-module=). Só o nome do programa segue adiante.
    char nome_padrao[] = "lumiral";
    char* argumentos[] = {argc > 0 && argv[0] ? argv[0] : nome_padrao, nullptr};
    int quantos = 1;
    // Uma consulta que ainda espera a rede não é esperada: a linha de execução
    // dela está solta e acaba junto com o processo. A inicialização da libcurl
    // começou antes da janela e leva alguns milissegundos; uma que ainda não
    // terminou quando a janela se fecha (quase sempre travada) não é esperada:
    // o processo acaba na hora, antes que alguma rotina de saída desmonte o
    // que ela está montando ou espere por ela.
    const int codigo = wxEntry(quantos, argumentos) == 0 ? 0 : 1;
    if (!lumiral::encerrar_cliente_http()) {
        std::fflush(nullptr);
        std::_Exit(codigo);
    }
    return codigo;
}
