// O que os testes da janela compartilham: um aplicativo wxWidgets sem laço
// principal, a fala gravada, as caixas de mensagem apanhadas antes de
// aparecerem e um jeito de deixar a linha de execução da interface rodar até
// algo acontecer.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <wx/modalhook.h>

class wxWindow;

namespace lumiral::teste {

/// O arquivo em que a biblioteca de fala gravadora escreve (definido pelo main).
const std::string& arquivo_de_falas();

/// Cada texto falado desde o último limpar_falas().
std::vector<std::string> falas();
void limpar_falas();

/// Roda os eventos da linha da interface até `condicao` valer; falso depois de `limite`.
bool esperar_ate(const std::function<bool()>& condicao,
                 std::chrono::milliseconds limite = std::chrono::seconds(15));

void processar_eventos(std::chrono::milliseconds duracao);

/// Uma caixa de mensagem como estava para aparecer, com o que a janela já
/// tinha feito até ali.
struct DialogoVisto {
    std::string titulo;
    std::string mensagem;
    long estilo = 0;
    std::size_t falas_antes = 0;   ///< textos já falados quando ela apareceu
    wxWindow* foco = nullptr;      ///< o que tinha o foco quando ela apareceu
};

/// Apanha todo diálogo modal pelo próprio gancho do wxWidgets, o registra e o
/// fecha na hora, como se o usuário apertasse OK.
class GanchoDialogos : public wxModalDialogHook {
public:
    GanchoDialogos() { Register(); }
    std::vector<DialogoVisto> vistos;
    /// Chamado enquanto a caixa está "aberta", antes de ela fechar.
    std::function<void()> ao_mostrar;

protected:
    int Enter(wxDialog* dialogo) override;
    void Exit(wxDialog*) override {}
};

/// A área de transferência como outro programa a lê (xclip), byte a byte; roda
/// a linha da interface enquanto isso, já que este processo serve a seleção.
std::string ler_area_transferencia();
void escrever_area_transferencia_externa(const std::string& texto);

}  // namespace lumiral::teste
