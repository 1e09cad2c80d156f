#pragma once

#include <cstdint>

class wxStaticText;

namespace lumiral {

/// Entre as palavras e, onde uma é mais larga que a linha (um texto sem espaços,
/// CJK), dentro dela.
void quebrar_dentro_da_largura(wxStaticText& rotulo);

/// Como o rótulo o desenha; sem largura (zero ou menos), uma linha por linha do
/// texto.
int altura_com_quebra(wxStaticText& rotulo, int largura);

/// Enquanto existe, as caixas de mensagem quebram como quebrar_dentro_da_largura
/// e ficam na largura de sempre, sem caractere a mais que um leitor de telas
/// leria.
class QuebraNasCaixas {
public:
    QuebraNasCaixas();
    ~QuebraNasCaixas();
    QuebraNasCaixas(const QuebraNasCaixas&) = delete;
    QuebraNasCaixas& operator=(const QuebraNasCaixas&) = delete;

private:
    std::uintptr_t _gancho = 0;
};

}  // namespace lumiral
