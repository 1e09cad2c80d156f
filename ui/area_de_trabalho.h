// Aviso de que a área de trabalho da tela mudou (um painel do desktop que
// aparece, some ou muda de tamanho): o toolkit não dá evento para isso.
#pragma once

#include <functional>

class wxWindow;

namespace lumiral {

/// Chama `mudou` de dentro do evento que trouxe a mudança: quem mexer na
/// janela o adia. Não deve viver mais que a janela.
class AvisoAreaDeTrabalho {
public:
    AvisoAreaDeTrabalho(wxWindow& janela, std::function<void()> mudou);
    ~AvisoAreaDeTrabalho();
    AvisoAreaDeTrabalho(const AvisoAreaDeTrabalho&) = delete;
    AvisoAreaDeTrabalho& operator=(const AvisoAreaDeTrabalho&) = delete;

    /// Para a implementação de cada plataforma.
    void _avisar() const { _mudou(); }

private:
    std::function<void()> _mudou;
};

}  // namespace lumiral
