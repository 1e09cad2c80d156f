// Se um leitor de telas está rodando para este usuário, perguntado de novo
// para cada texto na linha de execução da fala (o usuário pode abrir ou
// fechar um enquanto o programa roda); a linha de execução da janela nunca
// pergunta.
#pragma once

#include <array>
#include <string_view>

namespace lumiral {

/// Nomes de processo dos leitores de telas que falam pelo servidor de fala do
/// desktop.
inline constexpr std::array<std::string_view, 1> LEITORES_DE_TELA{"orca"};

/// True quando um processo deste usuário roda com um dos nomes de
/// LEITORES_DE_TELA, ou quando o barramento de acessibilidade da sessão diz
/// que há um leitor de telas ligado. O Orca 43 não liga essa indicação por
/// conta própria, por isso é o processo que o distingue. O leitor de telas
/// achado por último é olhado primeiro, para que, enquanto ele roda, a
/// resposta custe uma olhada num só processo; o barramento de sessão é
/// alcançado por uma só conexão durante toda a vida do programa, feita em
/// segundo plano e esperada uma vez só, por no máximo 2 s, e cada pergunta a
/// ele tem um limite. Chame de uma só linha de execução (a da fala).
bool leitor_de_tela_ativo();

}  // namespace lumiral
