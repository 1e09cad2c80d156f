#include "ui/quebra_de_linha.h"

#include <algorithm>

#include <wx/dcclient.h>
#include <wx/textwrapper.h>
#include <wx/window.h>

namespace lumiral {
namespace {

class JuntarLinhas : public wxTextWrapper {
public:
    wxString texto;

protected:
    void OnOutputLine(const wxString& linha) override { texto += linha; }
    void OnNewLine() override { texto += '\n'; }
};

}  // namespace

int altura_com_quebra(wxWindow& controle, const wxString& texto, int largura) {
    JuntarLinhas juntar;
    // A few pixels to spare, so that a line the system measures slightly
    // wider than we do is counted as wrapped here too.
    juntar.Wrap(&controle, texto, largura > 0 ? std::max(1, largura - controle.FromDIP(4)) : -1);
    wxClientDC dc(&controle);
    dc.SetFont(controle.GetFont());
    return dc.GetMultiLineTextExtent(juntar.texto.empty() ? wxString(" ") : juntar.texto).y;
}

}  // namespace lumiral
