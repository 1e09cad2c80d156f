// What the window tests share: a wxWidgets application without a main loop,
// the recorded speech, the message boxes caught before they show, and a way
// to let the UI thread run until something has happened.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <wx/modalhook.h>

class wxWindow;

namespace lumiral::teste {

/// File into which the recording speech library writes (set by main).
const std::string& arquivo_de_falas();

/// Every text spoken since the last limpar_falas().
std::vector<std::string> falas();
void limpar_falas();

/// Runs the UI thread's events until `condicao` holds; false after `limite`.
bool esperar_ate(const std::function<bool()>& condicao,
                 std::chrono::milliseconds limite = std::chrono::seconds(15));

/// Runs the UI thread's events for a while.
void processar_eventos(std::chrono::milliseconds duracao);

/// A message box as it was about to be shown, with what the window had done
/// by then.
struct DialogoVisto {
    std::string titulo;
    std::string mensagem;
    long estilo = 0;
    std::size_t falas_antes = 0;   ///< texts already spoken when it appeared
    wxWindow* foco = nullptr;      ///< what had the focus when it appeared
};

/// Catches every modal dialog through wxWidgets' own hook, records it and
/// closes it at once, as if the user pressed OK.
class GanchoDialogos : public wxModalDialogHook {
public:
    GanchoDialogos() { Register(); }
    std::vector<DialogoVisto> vistos;
    /// Called while the box is "open", before it closes.
    std::function<void()> ao_mostrar;

protected:
    int Enter(wxDialog* dialogo) override;
    void Exit(wxDialog*) override {}
};

/// The clipboard as another program reads it (xclip), byte for byte; runs
/// the UI thread meanwhile, since this process serves the selection.
std::string ler_area_transferencia();
/// Puts a text on the clipboard from another program.
void escrever_area_transferencia_externa(const std::string& texto);

}  // namespace lumiral::teste
