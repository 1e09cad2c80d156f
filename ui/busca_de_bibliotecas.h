#pragma once

namespace lumiral {

/// No Windows, as bibliotecas carregadas pelo nome vêm só da pasta do sistema,
/// nunca da do programa nem da de trabalho, onde qualquer um pode ter posto um
/// arquivo com esse nome (um zip portátil costuma ser extraído em Downloads).
void restringir_busca_de_bibliotecas();

}  // namespace lumiral
