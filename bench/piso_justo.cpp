// O piso justo da medição de início: a própria janela do programa, montada
// pelo mesmo código (ui/leiaute_janela.h), e o que o programa carrega antes
// dela (no Linux, a libcurl e a libspeechd: piso_bibliotecas_do_sistema.cpp),
// sem nada por trás: nenhum comando, nenhuma fala, nenhuma consulta. O que o
// programa custar no início além disto é obra dele mesmo. Com
// piso_sem_curl.cpp, é só a janela (piso_janela).
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/uilocale.h>

#include "bench/piso.h"
#include "ui/leiaute_janela.h"

namespace {

/// Uma janela vazia que tem como membro o leiaute do programa, como a janela
/// do programa tem.
class JanelaPiso : public wxFrame {
    lumiral::LeiauteJanela _leiaute{*this};
};

class AplicacaoPisoJusto : public wxApp {
public:
    bool OnInit() override {
        // Como o programa faz: as palavras do próprio toolkit no idioma do
        // usuário.
        wxUILocale::UseDefault();
        (new JanelaPiso())->Show();
        return true;
    }
};

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(AplicacaoPisoJusto);

int main(int argc, char** argv) {
    wxDISABLE_DEBUG_SUPPORT();
    lumiral::desempenho::preparar_piso();
    return wxEntry(argc, argv) == 0 ? 0 : 1;
}
