// Toolkits other than GTK 3 and Windows: the text wrapped at word
// boundaries by the toolkit's own wrapper, measured in the label's font.
#include "ui/quebra_de_linha.h"

#include <algorithm>

#include <wx/dcclient.h>
#include <wx/stattext.h>
#include <wx/textwrapper.h>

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

void quebrar_dentro_da_largura(wxStaticText&) {}

int altura_com_quebra(wxStaticText& rotulo, int largura) {
    JuntarLinhas juntar;
    // A few pixels to spare, so that a line the system measures slightly
    // wider than we do is counted as wrapped here too.
    juntar.Wrap(&rotulo, rotulo.GetLabelText(), largura > 0 ? std::max(1, largura - rotulo.FromDIP(4)) : -1);
    wxClientDC dc(&rotulo);
    dc.SetFont(rotulo.GetFont());
    return dc.GetMultiLineTextExtent(juntar.texto.empty() ? wxString(" ") : juntar.texto).y;
}

}  // namespace lumiral
