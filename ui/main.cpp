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
    bool _carga_pedida = false;

public:
    bool OnInit() override {
        // As palavras do próprio toolkit (o papel de uma caixa de mensagem, os
        // botões dela) no idioma do usuário. Os números nunca são formatados
        // pelo locale: os campos mostram o texto do serviço como ele veio.
        wxUILocale::UseDefault();
        auto* janela = new lumiral::LumiralFrame();
        // A libcurl e as suas duas dúzias de bibliotecas são carregadas depois
        // que a janela é desenhada, em segundo plano: não atrapalham a primeira
        // imagem e ficam prontas antes que a primeira consulta precise delas.
        janela->Bind(wxEVT_PAINT, [this, janela](wxPaintEvent& evento) {
            evento.Skip();
            if (_carga_pedida) return;
            _carga_pedida = true;
            janela->CallAfter([] { lumiral::carregar_cliente_http(); });
        });
        janela->Show();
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
    // Os dois são preparados uma vez só, antes que exista qualquer janela ou
    // linha de execução, nesta ordem.
    lumiral::cliente_http_disponivel();
    lumiral::iniciar_fala();
    // O programa não aceita argumentos, e nenhum chega ao toolkit, que os
    // obedeceria (o GTK abre a tela indicada por --display= e carrega o módulo
    // indicado por --gtk-module=). Só o nome do programa segue adiante.
    char nome_padrao[] = "lumiral";
    char* argumentos[] = {argc > 0 && argv[0] ? argv[0] : nome_padrao, nullptr};
    int quantos = 1;
    // Uma consulta que ainda espera a rede não é esperada: a linha de execução
    // dela está solta e acaba junto com o processo. Uma carga da libcurl em
    // andamento (alguns milissegundos, logo depois que a janela é desenhada)
    // tem tempo para terminar; uma que não termina dentro do limite fica para
    // trás, e o processo acaba na hora, antes que algum tratador de saída possa
    // desmontar o que ela está montando.
    const int codigo = wxEntry(quantos, argumentos) == 0 ? 0 : 1;
    if (!lumiral::encerrar_cliente_http()) {
        std::fflush(nullptr);
        std::_Exit(codigo);
    }
    return codigo;
}
