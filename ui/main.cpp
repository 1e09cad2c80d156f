// Entry point: settle the HTTP client and speech, then open the window.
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
        // The toolkit's own words (a message box's role, its buttons) in the
        // user's language. Numbers are never formatted by the locale: the
        // fields show the service's text as it came.
        wxUILocale::UseDefault();
        auto* janela = new lumiral::LumiralFrame();
        // libcurl and its two dozen libraries load once the window has been
        // drawn, in the background: not in the way of the first image, and
        // ready before the first lookup needs them.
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
    // What wxWidgets' own main does: a release build (NDEBUG) shows no
    // assertion dialogs and logs no debug messages; a debug build keeps both.
    wxDISABLE_DEBUG_SUPPORT();
    // Both settled once, before any window or thread exists, in this order.
    lumiral::cliente_http_disponivel();
    lumiral::iniciar_fala();
    // The program takes no arguments, and none reach the toolkit, which would
    // obey them (GTK opens the display named by --display= and loads the
    // module named by --gtk-module=). Only the program's name goes on.
    char nome_padrao[] = "lumiral";
    char* argumentos[] = {argc > 0 && argv[0] ? argv[0] : nome_padrao, nullptr};
    int quantos = 1;
    // A lookup still waiting on the network is not waited for: its thread is
    // detached and ends with the process. A load of libcurl under way (a few
    // milliseconds, right after the window is drawn) is let finish; one that
    // does not within the bound is left, and the process ends at once,
    // before any exit handler could tear down what it is setting up.
    const int codigo = wxEntry(quantos, argumentos) == 0 ? 0 : 1;
    if (!lumiral::encerrar_cliente_http()) {
        std::fflush(nullptr);
        std::_Exit(codigo);
    }
    return codigo;
}
