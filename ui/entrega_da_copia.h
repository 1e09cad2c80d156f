#pragma once

namespace lumiral::plataforma {

/// Para que a cópia sobreviva ao programa; volta na hora, faça o receptor o que
/// fizer.
void entregar_copia_para_depois_do_fim();

}  // namespace lumiral::plataforma
