// Uma linha de execução própria para um trabalho que nunca pode atrapalhar os
// sinais do processo. Um arquivo pequeno por plataforma:
// linha_sem_sinais_linux.cpp e linha_sem_sinais_windows.cpp.
#pragma once

#include <functional>

namespace lumiral::plataforma {

/// Inicia `corpo` numa linha de execução destacada (nunca aguardada com join:
/// termina com o processo) à qual nenhum dos sinais do processo é entregue,
/// para que eles vão às linhas de execução que os esperam. Lança
/// std::system_error quando o sistema recusa a linha de execução.
void iniciar_linha_sem_sinais(std::function<void()> corpo);

}  // namespace lumiral::plataforma
