// The main window as it looks, and nothing it does: the panel, its scrolling
// area, every control with its texts and fonts, the sizers, the status line's
// wrapping, the icon, the sizes, the initial focus. No command is bound here;
// LumiralFrame holds one and adds them. The start-up benchmark's fair floor
// holds the same class in a bare frame, so the two can't differ by a pixel.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include <wx/gdicmn.h>

class wxButton;
class wxFrame;
class wxStaticText;
class wxTextCtrl;
class wxWindow;

namespace lumiral {

/// The controls that the window's commands use, under their own names.
/// wxWidgets owns them; these refer to them for the window's life.
struct ControlesJanela {
    std::map<std::string, wxTextCtrl*> resultado_controles;  ///< field name -> read-only field
    wxTextCtrl* entrada_ip = nullptr;
    wxButton* botao_buscar = nullptr;
    wxButton* botao_limpar = nullptr;
    wxButton* botao_copiar = nullptr;
    wxStaticText* status = nullptr;
};

/// A member of the window that it lays out: it lives exactly as long as the
/// window.
class LeiauteJanela {
public:
    /// Creates `janela`, a frame constructed but not yet created, as the
    /// program's top-level window, and builds the whole of it, not shown yet.
    /// Once shown, it measures itself again and puts the keyboard focus in
    /// the address field, in that order, before anything that the window
    /// queues after this.
    explicit LeiauteJanela(wxFrame& janela);
    LeiauteJanela(const LeiauteJanela&) = delete;
    LeiauteJanela& operator=(const LeiauteJanela&) = delete;

    const ControlesJanela& controles() const { return _controles; }

    /// Sets the status line's text (plain text, no mnemonics) and fits the
    /// window to it: taller where the screen's work area has room, never
    /// smaller; the status line stays in view whatever the window's size.
    void definir_status(std::string_view texto);
    /// The focus in the address field, its text selected.
    void foco_inicial();

private:
    void _criar_interface();
    /// Sizes the window's client area to hold its content, within the
    /// screen's work area; the area above the status line scrolls where it
    /// can't.
    void _ajustar_tamanho();
    /// Measures again once the window is really on the screen: a window
    /// manager's frame can leave the client area shorter than was asked.
    void _conferir_tamanho_real();
    /// The status line's height for its text wrapped to `largura_cliente`,
    /// the client area's width (by default the current one).
    int _ajustar_status(int largura_cliente = -1);
    /// The window moved back inside the work area after growing.
    void _manter_na_area();

    wxFrame& _janela;
    ControlesJanela _controles;
    wxWindow* _painel = nullptr;        ///< the frame's only child
    wxWindow* _area_rolavel = nullptr;  ///< every control but the status line
    wxSize _minimo_cliente;             ///< the client size last asked as the least
    bool _conferencia_pendente = false;
};

}  // namespace lumiral
