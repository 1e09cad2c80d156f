// A thread of its own for work that must never stand in the way of the
// process's signals. One small file per platform: linha_sem_sinais_linux.cpp
// and linha_sem_sinais_windows.cpp.
#pragma once

#include <functional>

namespace lumiral::plataforma {

/// Starts `corpo` on a detached thread (never joined: it ends with the
/// process) to which none of the process's signals is delivered, so that
/// they go to the threads that expect them. Throws std::system_error when the
/// system refuses the thread.
void iniciar_linha_sem_sinais(std::function<void()> corpo);

}  // namespace lumiral::plataforma
