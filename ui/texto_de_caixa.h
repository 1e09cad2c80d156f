// O texto de uma caixa de mensagem: a própria mensagem, com oportunidades de
// quebra dentro das palavras longas, para que a caixa possa quebrá-las.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lumiral {

/// A maior sequência de caracteres sem oportunidade de quebra no texto de uma
/// caixa.
inline constexpr std::size_t MAXIMO_SEM_QUEBRA = 20;

/// `mensagem` (UTF-8) com um espaço de largura zero (U+200B) dentro de cada
/// sequência de mais de MAXIMO_SEM_QUEBRA caracteres sem espaço em branco, pelo
/// menos a cada MAXIMO_SEM_QUEBRA caracteres, onde um caractere pode começar
/// uma linha nova. As caixas do toolkit só quebram nas oportunidades de quebra:
/// um motivo de falha que fosse uma palavra de 300 letras faria uma caixa da
/// largura de várias telas. O espaço é invisível e não é falado; ele só vai
/// antes de um caractere que nunca forma um só caractere com o anterior (uma
/// letra, um algarismo, um sinal, um ideograma, um emoji), nunca antes de um
/// acento, de um caractere de união, de um seletor de variação ou de um tom de
/// pele, nunca depois de uma união de largura zero, e nunca dentro de escritas
/// ligadas (o árabe) nem de escritas cujas letras levam marcas que ele não
/// conhece (devanágari, tailandês...), que então ficam como estão. Todo o
/// resto, inclusive o que é falado e a linha de status, mantém a mensagem
/// sem mudança.
std::string texto_de_caixa(std::string_view mensagem);

}  // namespace lumiral
