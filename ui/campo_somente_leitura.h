// Um campo do resultado somente leitura que Tab e Shift+Tab alcançam como
// qualquer outro controle. O controle de texto de uma linha do wxMSW recusa o
// foco do teclado quando não é editável, e é o próprio wxWidgets que move o
// foco com Tab; sem isto, quem usa leitor de telas só alcançaria os campos
// pela navegação por objetos.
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
