// O sistema avisa cada janela de primeiro nível com WM_SETTINGCHANGE e
// SPI_SETWORKAREA; o wxWidgets não faz evento disso. O tratador deixa a
// mensagem seguir.
#include "ui/area_de_trabalho.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <map>
#include <utility>

#include <wx/window.h>

namespace lumiral {
namespace {

/// O wxWidgets aceita um só tratador por mensagem, para todas as janelas.
std::map<wxWindowMSW*, const AvisoAreaDeTrabalho*>& _avisos() {
    static std::map<wxWindowMSW*, const AvisoAreaDeTrabalho*> avisos;
    return avisos;
}

bool _tratar(wxWindowMSW* janela, WXUINT, WXWPARAM parametro, WXLPARAM) {
    if (parametro == SPI_SETWORKAREA) {
        const auto achado = _avisos().find(janela);
        if (achado != _avisos().end()) achado->second->_avisar();
    }
    return false;
}

}  // namespace

AvisoAreaDeTrabalho::AvisoAreaDeTrabalho(wxWindow& janela, std::function<void()> mudou) : _mudou(std::move(mudou)) {
    static const bool registrado = wxWindow::MSWRegisterMessageHandler(WM_SETTINGCHANGE, _tratar);
    static_cast<void>(registrado);
    _avisos()[&janela] = this;
}

AvisoAreaDeTrabalho::~AvisoAreaDeTrabalho() {
    for (auto item = _avisos().begin(); item != _avisos().end(); ++item) {
        if (item->second == this) {
            _avisos().erase(item);
            return;
        }
    }
}

}  // namespace lumiral
