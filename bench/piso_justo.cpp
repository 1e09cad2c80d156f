// A própria janela do programa e o que ele carrega antes dela, sem nada por
// trás: o que o programa custar no início além disto é obra dele mesmo.
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/uilocale.h>

#include "bench/piso.h"
#include "ui/leiaute_janela.h"

namespace {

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
