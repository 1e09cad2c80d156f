#include "ui/atalho_global.h"

#include <utility>

#include <wx/defs.h>
#include <wx/event.h>
#include <wx/window.h>

namespace lumiral {
namespace {

/// Um aplicativo usa de 0x0000 a 0xBFFF (o resto é das bibliotecas), e os
/// identificadores são só da janela: qualquer um dessa faixa serve.
constexpr int IDENTIFICADOR_F6 = 0x0F06;

}  // namespace

void registrar_f6(wxWindow& janela, std::function<void()> ao_pressionar) {
    // Outro programa pode já ter registrado F6; então F6 só não faz nada aqui.
    janela.RegisterHotKey(IDENTIFICADOR_F6, wxMOD_NONE, WXK_F6);
    janela.Bind(
        wxEVT_HOTKEY, [acao = std::move(ao_pressionar)](wxKeyEvent&) { acao(); }, IDENTIFICADOR_F6);
}

}  // namespace lumiral
