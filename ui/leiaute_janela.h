// A janela principal como ela aparece, e nada do que ela faz: o painel, a sua
// área rolável, cada controle com os seus textos e fontes, os sizers, a quebra
// de linha da linha de status, o ícone, os tamanhos, o foco inicial. Nenhum
// comando é ligado aqui; LumiralFrame tem um LeiauteJanela e acrescenta os
// comandos. A aparência não depende deles: a mesma classe monta a mesma
// janela, pixel por pixel, com ou sem os comandos.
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

/// Os controles que os comandos da janela usam, cada um com o seu nome. O
/// wxWidgets é o dono deles; estes ponteiros se referem a eles enquanto a
/// janela existir.
struct ControlesJanela {
    std::map<std::string, wxTextCtrl*> resultado_controles;  ///< nome do campo -> campo somente leitura
    wxTextCtrl* entrada_ip = nullptr;
    wxButton* botao_buscar = nullptr;
    wxButton* botao_limpar = nullptr;
    wxButton* botao_copiar = nullptr;
    wxStaticText* status = nullptr;
};

/// Um membro da janela cujo leiaute ele monta: existe exatamente enquanto a
/// janela existe.
class LeiauteJanela {
public:
    /// Cria `janela`, um wxFrame construído mas ainda não criado, como a janela
    /// de primeiro nível do programa, e a monta inteira, ainda sem mostrá-la.
    /// Depois de mostrada, ela se mede de novo e põe o foco do teclado no campo
    /// de endereço, nessa ordem, antes de qualquer coisa que a janela ponha na
    /// fila depois disto.
    explicit LeiauteJanela(wxFrame& janela);
    ~LeiauteJanela();
    LeiauteJanela(const LeiauteJanela&) = delete;
    LeiauteJanela& operator=(const LeiauteJanela&) = delete;

    const ControlesJanela& controles() const { return _controles; }

    /// Define o texto da linha de status (texto simples, sem mnemônicos) e
    /// ajusta a janela a ele: mais alta onde a área de trabalho da tela tem
    /// espaço, nunca menor; a linha de status fica à vista qualquer que seja o
    /// tamanho da janela.
    void definir_status(std::string_view texto);
    /// O foco no campo de endereço, com o texto dele selecionado.
    void foco_inicial();

private:
    void _criar_interface();
    /// Dimensiona a área cliente da janela para caber o conteúdo, dentro da
    /// área de trabalho da tela; onde ele não cabe, a parte acima da linha de
    /// status rola. Numa área de trabalho que não comporta nem a caixa do
    /// campo de endereço e uma linha de status, a janela sai dela, dentro da
    /// tela, e mostra inteiros o campo de endereço, os botões e a linha de
    /// status.
    void _ajustar_tamanho();
    /// O menor tamanho da área rolável que ainda mostra inteiros o título, o
    /// campo de endereço e os botões, com as barras de rolagem que ela tem
    /// então.
    wxSize _piso_da_area(const wxSize& conteudo) const;
    /// Mede de novo quando a janela já está mesmo na tela: a moldura de um
    /// gerenciador de janelas pode deixar a área cliente mais baixa do que foi
    /// pedido.
    void _conferir_tamanho_real();
    /// _ajustar_tamanho uma vez, mais tarde, fora do evento que pediu.
    void _ajustar_depois();
    /// A altura da linha de status com o texto dela quebrado em
    /// `largura_cliente`, a largura da área cliente (por padrão, a atual).
    int _ajustar_status(int largura_cliente = -1);
    /// Traz a janela de volta para dentro da área de trabalho depois que ela
    /// cresce.
    void _manter_na_area();
    /// Onde a janela, com a área cliente do tamanho `cliente`, fica dentro da
    /// área de trabalho; maior que ela, a partir do canto de cima, à
    /// esquerda, sem sair da tela.
    wxPoint _posicao_na_area(const wxSize& cliente) const;
    /// O tamanho da moldura do gerenciador de janelas em volta da área
    /// cliente, arredondado para cima.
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
    /// Quantas vezes seguidas `_pedido` foi pedido de novo sem que a janela o
    /// tivesse.
    int _repeticoes = 0;
    bool _conferencia_pendente = false;
    /// Enquanto a própria janela pede tamanho e lugar: os eventos de tamanho
    /// que o pedido gera na hora ainda não trazem a resposta do toolkit.
    bool _pedindo = false;
    std::unique_ptr<AvisoAreaDeTrabalho> _aviso_area;
    std::unique_ptr<AvisoEstadoNoGerenciador> _aviso_estado;
};

}  // namespace lumiral
