// O que acontece com uma cópia quando o programa termina: o texto da área de
// transferência é entregue a quem o guarda depois. Um arquivo pequeno por
// plataforma: entrega_da_copia_linux.cpp (um gerenciador de área de
// transferência, onde houver) e entrega_da_copia_windows.cpp (a própria área
// de transferência do sistema).
#pragma once

namespace lumiral::plataforma {

/// Entrega adiante o texto que acabou de ser posto na área de transferência,
/// para que ele possa sobreviver ao programa, e retorna na hora, faça o
/// receptor o que fizer.
void entregar_copia_para_depois_do_fim();

}  // namespace lumiral::plataforma
