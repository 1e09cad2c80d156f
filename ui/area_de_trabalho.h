// Um aviso de que a área de trabalho da tela mudou: um painel do desktop que
// aparece, some ou muda de tamanho. O toolkit não dá evento para isso. Uma
// implementação pequena por plataforma: area_de_trabalho_linux.cpp (a
// propriedade _NET_WORKAREA da janela raiz do X) e area_de_trabalho_windows.cpp
// (WM_SETTINGCHANGE com SPI_SETWORKAREA).
#pragma once

#include <functional>

class wxWindow;

namespace lumiral {

/// Enquanto existe, chama `mudou` na linha de execução da interface, de
/// dentro do tratamento do evento que trouxe a mudança (quem quiser mexer na
/// janela o adia), a cada mudança da área de trabalho da tela de `janela`.
/// Não deve viver mais que a janela.
class AvisoAreaDeTrabalho {
public:
    AvisoAreaDeTrabalho(wxWindow& janela, std::function<void()> mudou);
    ~AvisoAreaDeTrabalho();
    AvisoAreaDeTrabalho(const AvisoAreaDeTrabalho&) = delete;
    AvisoAreaDeTrabalho& operator=(const AvisoAreaDeTrabalho&) = delete;

    /// O aviso, dado pela implementação de cada plataforma.
    void _avisar() const { _mudou(); }

private:
    std::function<void()> _mudou;
};

}  // namespace lumiral
