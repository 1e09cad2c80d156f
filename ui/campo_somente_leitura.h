// A read-only result field that Tab and Shift+Tab reach like any other
// control. wxMSW's single-line text control refuses keyboard focus when it is
// not editable, and wxWidgets moves the focus on Tab itself, so without this
// a screen reader user could reach the fields only by object navigation.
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
