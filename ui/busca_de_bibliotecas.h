// Onde o sistema procura as bibliotecas que o programa carrega em tempo de
// execução, definido logo que o programa começa.
#pragma once

namespace lumiral {

/// Windows: as bibliotecas carregadas só pelo nome (pelo toolkit, por
/// exemplo) vêm apenas da pasta do sistema, nunca da pasta do programa nem da
/// pasta de trabalho, onde qualquer um pode ter posto um arquivo com esse
/// nome (um zip portátil costuma ser extraído em Downloads). A biblioteca de
/// fala, carregada pelo caminho completo, não é afetada. Nos outros sistemas
/// nada muda.
void restringir_busca_de_bibliotecas();

}  // namespace lumiral
