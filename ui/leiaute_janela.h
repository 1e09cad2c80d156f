// The main window as it looks, and nothing it does: the panel, every control
// with its texts and fonts, the sizers, the status line's wrapping, the icon,
// the sizes, the initial focus. No command is bound here; LumiralFrame adds
// them. The start-up benchmark opens this same class alone, as the floor that
// the program is measured against, so the two can't differ by a pixel.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include <wx/frame.h>

class wxButton;
class wxWindow;
class wxStaticText;
class wxTextCtrl;

namespace lumiral {

class LeiauteJanela : public wxFrame {
public:
    /// The whole window, not shown yet. Once shown, it measures itself again
    /// and puts the keyboard focus in the address field, in that order,
    /// before anything that a derived window queues.
    LeiauteJanela();

protected:
    /// Sets the status line's text (plain text, no mnemonics) and fits the
    /// window to it: taller where the screen has room, never smaller.
    void _definir_status(std::string_view texto);
    /// The focus in the address field, its text selected.
    void _foco_inicial();

    std::map<std::string, wxTextCtrl*> resultado_controles;  ///< field name -> read-only field
    wxTextCtrl* entrada_ip = nullptr;
    wxButton* botao_buscar = nullptr;
    wxButton* botao_limpar = nullptr;
    wxButton* botao_copiar = nullptr;
    wxStaticText* status = nullptr;

private:
    void _criar_interface();
    void _ajustar_tamanho();
    /// The status line's height for its text wrapped to the panel's width.
    void _ajustar_status();

    wxWindow* _painel = nullptr;
};

}  // namespace lumiral
