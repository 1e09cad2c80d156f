// A janela vazia do toolkit, com o tamanho e o título da do programa.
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
        auto* janela = new wxFrame(nullptr, wxID_ANY, titulo);
        janela->SetClientSize(janela->FromDIP(wxSize(lumiral::LARGURA_INICIAL_DIP, lumiral::ALTURA_INICIAL_DIP)));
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
