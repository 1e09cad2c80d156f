// Windows: F6 sem modificadores como tecla de atalho do sistema todo
// (RegisterHotKey), entregue à janela como wxEVT_HOTKEY qualquer que seja o
// aplicativo em primeiro plano.
#include "ui/atalho_global.h"

#include <utility>

#include <wx/defs.h>
#include <wx/event.h>
#include <wx/window.h>

namespace lumiral {
namespace {

/// Os aplicativos registram teclas de atalho com identificadores de 0x0000 a
/// 0xBFFF (o resto é das bibliotecas compartilhadas); os identificadores são
/// só da janela, então qualquer um dessa faixa serve.
constexpr int IDENTIFICADOR_F6 = 0x0F06;

}  // namespace

void registrar_f6(wxWindow& janela, std::function<void()> ao_pressionar) {
    // Outro programa pode já ter registrado F6; então F6 só não faz nada aqui.
    janela.RegisterHotKey(IDENTIFICADOR_F6, wxMOD_NONE, WXK_F6);
    janela.Bind(
        wxEVT_HOTKEY, [acao = std::move(ao_pressionar)](wxKeyEvent&) { acao(); }, IDENTIFICADOR_F6);
}

}  // namespace lumiral
