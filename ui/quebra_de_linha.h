// Um rótulo que quebra o texto dentro da largura que recebe, e a altura que
// ele tem então; as caixas de mensagem, que quebram do mesmo jeito. Uma
// implementação pequena por plataforma:
// quebra_de_linha_linux.cpp (o GTK 3 mede o próprio rótulo) e
// quebra_de_linha_windows.cpp (o desenho de texto do próprio sistema).
#pragma once

#include <cstdint>

class wxStaticText;

namespace lumiral {

/// Faz o rótulo quebrar as linhas entre as palavras e, onde uma palavra é mais
/// larga que a linha (um nome longo, um texto sem espaços, CJK), dentro da
/// palavra, para que nenhum texto fique mais largo que o rótulo.
void quebrar_dentro_da_largura(wxStaticText& rotulo);

/// A altura, em pixels, do texto do próprio rótulo quebrado em `largura`
/// pixels como o rótulo o desenha; sem largura ainda (zero ou menos), uma
/// linha para cada linha do texto.
int altura_com_quebra(wxStaticText& rotulo, int largura);

/// Enquanto existe, as caixas de mensagem que o toolkit mostra quebram o
/// texto como quebrar_dentro_da_largura: uma palavra mais larga que a linha
/// (um motivo de falha sem espaços) vai para as linhas seguintes, e a caixa
/// fica na largura de sempre. O texto da caixa continua o da mensagem, sem
/// nenhum caractere a mais, que um leitor de telas leria.
class QuebraNasCaixas {
public:
    QuebraNasCaixas();
    ~QuebraNasCaixas();
    QuebraNasCaixas(const QuebraNasCaixas&) = delete;
    QuebraNasCaixas& operator=(const QuebraNasCaixas&) = delete;

private:
    std::uintptr_t _gancho = 0;  ///< o gancho do toolkit que faz isso, enquanto o objeto existe
};

}  // namespace lumiral
