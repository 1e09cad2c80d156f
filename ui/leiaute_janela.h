// A janela principal como ela aparece, e nada do que ela faz: os controles,
// os textos, os tamanhos, o foco inicial. Os comandos ficam com LumiralFrame.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <wx/gdicmn.h>

class wxButton;
class wxFrame;
class wxSizerItem;
class wxStaticText;
class wxTextCtrl;
class wxWindow;

namespace lumiral {

class AvisoAreaDeTrabalho;
class AvisoEstadoNoGerenciador;

/// O wxWidgets é o dono dos controles; os ponteiros valem enquanto a janela
/// existir.
struct ControlesJanela {
    std::map<std::string, wxTextCtrl*> resultado_controles;  ///< nome do campo -> campo somente leitura
    wxTextCtrl* entrada_ip = nullptr;
    wxButton* botao_buscar = nullptr;
    wxButton* botao_limpar = nullptr;
    wxButton* botao_copiar = nullptr;
    wxStaticText* status = nullptr;
};

/// Membro da janela que ele monta: existe exatamente enquanto ela.
class LeiauteJanela {
public:
    /// Cria `janela` (construída, ainda não criada) e a monta, sem mostrá-la.
    /// Mostrada, ela se mede de novo e põe o foco no campo de endereço, antes
    /// de tudo o que a janela puser na fila depois disto.
    explicit LeiauteJanela(wxFrame& janela);
    ~LeiauteJanela();
    LeiauteJanela(const LeiauteJanela&) = delete;
    LeiauteJanela& operator=(const LeiauteJanela&) = delete;

    const ControlesJanela& controles() const { return _controles; }

    /// Texto simples, sem mnemônicos. A janela cresce para ele onde a área de
    /// trabalho tem espaço, e nunca encolhe.
    void definir_status(std::string_view texto);
    /// Com o texto do campo de endereço selecionado.
    void foco_inicial();

private:
    void _criar_interface();
    /// O conteúdo dentro da área de trabalho, rolando acima da linha de status.
    /// Onde nem a caixa do campo de endereço e uma linha de status cabem, a
    /// janela sai da área, dentro da tela, e as mostra inteiras.
    void _ajustar_tamanho();
    /// O menor que ainda mostra inteiros o título, o campo de endereço e os
    /// botões, com as barras de rolagem que a área tem então.
    wxSize _piso_da_area(const wxSize& conteudo) const;
    /// A moldura do gerenciador de janelas pode deixar a área cliente mais
    /// baixa do que foi pedido.
    void _conferir_tamanho_real();
    /// Uma vez, fora do evento que pediu.
    void _ajustar_depois();
    /// A altura, com o texto quebrado em `largura_cliente` (por padrão, a atual).
    int _ajustar_status(int largura_cliente = -1);
    void _manter_na_area();
    /// Maior que a área de trabalho, a janela fica a partir do canto de cima, à
    /// esquerda, sem sair da tela.
    wxPoint _posicao_na_area(const wxSize& cliente) const;
    /// Arredondada para cima.
    wxSize _moldura() const;

    wxFrame& _janela;
    ControlesJanela _controles;
    wxWindow* _painel = nullptr;        ///< o único filho do wxFrame
    wxWindow* _area_rolavel = nullptr;  ///< todos os controles menos a linha de status
    wxSizerItem* _item_titulo = nullptr;    ///< o título no sizer da área rolável
    wxSizerItem* _item_consulta = nullptr;  ///< a caixa do campo de endereço e dos botões, idem
    wxSize _minimo_cliente;             ///< o último tamanho cliente pedido como mínimo
    wxSize _pedido;                     ///< o último tamanho cliente pedido
    wxSize _moldura_medida;             ///< a moldura com que esse pedido foi calculado
    /// O mínimo pedido é só o essencial: a moldura ainda não foi informada.
    bool _minimo_provisorio = true;
    /// O tamanho cliente que a janela tem onde a área de trabalho o comporta:
    /// o preferido, o que o conteúdo precisa ou o que o usuário escolheu.
    wxSize _desejado;
    /// Vezes seguidas que `_pedido` foi pedido de novo sem que a janela o tivesse.
    int _repeticoes = 0;
    bool _conferencia_pendente = false;
    /// Enquanto a própria janela pede tamanho e lugar: os eventos de tamanho
    /// que o pedido gera na hora ainda não trazem a resposta do toolkit.
    bool _pedindo = false;
    std::unique_ptr<AvisoAreaDeTrabalho> _aviso_area;
    std::unique_ptr<AvisoEstadoNoGerenciador> _aviso_estado;
};

}  // namespace lumiral
