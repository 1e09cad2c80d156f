// A floor for the start-up benchmark: the toolkit's bare frame, of the
// program's window size and title, and nothing in it.
#include <wx/app.h>
#include <wx/frame.h>

#include "bench/piso.h"
#include "ui/tamanho_janela.h"
#include "ui/textos.h"

namespace {

class AplicacaoPiso : public wxApp {
public:
    bool OnInit() override {
        const auto titulo = wxString::FromUTF8(lumiral::APP_TITLE.data(), lumiral::APP_TITLE.size());
        auto* janela = new wxFrame(nullptr, wxID_ANY, titulo, wxDefaultPosition, wxSize(lumiral::LARGURA_JANELA, lumiral::ALTURA_JANELA));
        janela->Show();
        return true;
    }
};

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(AplicacaoPiso);

int main(int argc, char** argv) {
    lumiral::desempenho::preparar_piso();
    return wxEntry(argc, argv) == 0 ? 0 : 1;
}
