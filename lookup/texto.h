#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lumiral {

inline constexpr std::string_view ESPACOS = " \t\r\n\v\f";

std::string_view aparar(std::string_view texto);

/// Grafemas de um texto de fora mostrados e falados: o bastante para qualquer
/// valor real, pouco o bastante para que um campo, uma caixa e a linha de status
/// caibam na tela e o toolkit guarde o texto inteiro.
inline constexpr std::size_t LIMITE_TEXTO_DE_FORA = 300;

/// Um só grafema pode levar marcas sem fim: um texto hostil para aqui (uns
/// 4 KiB). O grafema mais longo de uso comum, uma família de emoji com tons de
/// pele, tem 11 códigos.
inline constexpr std::size_t LIMITE_CODIGOS_TEXTO_DE_FORA = 4 * LIMITE_TEXTO_DE_FORA;

/// Um texto UTF-8 de fora, pronto para ser mostrado e falado numa frase:
/// malformado vira U+FFFD; os controles bidirecionais saem de toda parte (cada
/// um pode inverter a direção do que vem depois); controles e separadores de
/// linha viram espaços; os grafemas invisíveis saem das pontas, e o meio fica;
/// além de um dos dois limites, os grafemas inteiros que cabem e "…". Sem nada
/// visível, NAO_DISPONIVEL.
std::string texto_de_fora(std::string_view texto);

/// O mesmo com outros limites, em grafemas e em códigos.
std::string _texto_de_fora_limitado(std::string_view texto, std::size_t grafemas, std::size_t codigos);

/// Sem os caracteres invisíveis das pontas, que um endereço colado de uma página
/// traz (espaço sem quebra, marca de ordem de bytes, marcas de direção).
std::string_view aparar_endereco(std::string_view texto);

}  // namespace lumiral
