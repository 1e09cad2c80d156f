// The fair floor of the start-up benchmark: the program's own window, laid out
// by the same code (ui/leiaute_janela.h), with nothing behind it: no command,
// no speech, no HTTP client. Whatever the program costs at start beyond this
// is its own doing.
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/uilocale.h>

#include "ui/leiaute_janela.h"

namespace {

/// A bare frame that holds the program's layout, as the program's window does.
class JanelaPiso : public wxFrame {
    lumiral::LeiauteJanela _leiaute{*this};
};

class AplicacaoPisoJusto : public wxApp {
public:
    bool OnInit() override {
        // As the program does: the toolkit's own words in the user's language.
        wxUILocale::UseDefault();
        (new JanelaPiso())->Show();
        return true;
    }
};

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(AplicacaoPisoJusto);

int main(int argc, char** argv) {
    wxDISABLE_DEBUG_SUPPORT();
    return wxEntry(argc, argv) == 0 ? 0 : 1;
}
