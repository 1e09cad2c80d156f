// Um campo somente leitura que Tab alcança. O do wxMSW recusa o foco do teclado
// quando não é editável, e quem usa leitor de telas só o alcançaria pela
// navegação por objetos.
#pragma once

#include <wx/textctrl.h>

namespace lumiral {

class CampoSomenteLeitura : public wxTextCtrl {
public:
    CampoSomenteLeitura(wxWindow* pai, const wxString& valor)
        : wxTextCtrl(pai, wxID_ANY, valor, wxDefaultPosition, wxDefaultSize, wxTE_READONLY) {}

    bool AcceptsFocusFromKeyboard() const override { return AcceptsFocus(); }
};

}  // namespace lumiral
