// Pequenas funções de texto comuns ao código da consulta.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lumiral {

/// Caracteres aparados das duas pontas dos valores da resposta e do texto
/// copiado.
inline constexpr std::string_view ESPACOS = " \t\r\n\v\f";

/// O texto sem espaço em branco em nenhuma das pontas.
std::string_view aparar(std::string_view texto);

/// Quantos caracteres de um texto vindo de fora do programa (um valor da
/// resposta do serviço, o motivo que ele dá para uma falha) são mostrados e
/// falados: o bastante para qualquer valor real, e pouco o bastante para que
/// um campo, uma caixa de mensagem e a linha de status caibam na tela e para
/// que o toolkit guarde o texto inteiro. Contam os caracteres como o usuário
/// os vê (grafemas: uma letra com as suas marcas, um emoji composto, uma
/// bandeira, uma sílaba hangul, cada um conta um).
inline constexpr std::size_t LIMITE_TEXTO_DE_FORA = 300;

/// Quantos códigos do Unicode, no máximo, esses caracteres somam: um só
/// grafema pode levar marcas sem fim, e um texto hostil não cresce além disto
/// (uns 4 KiB). Um texto real fica bem abaixo (uma família de emoji com tons
/// de pele, o grafema mais longo de uso comum, tem 11).
inline constexpr std::size_t LIMITE_CODIGOS_TEXTO_DE_FORA = 4 * LIMITE_TEXTO_DE_FORA;

/// Um texto UTF-8 de fora, preparado para ser mostrado e falado como parte de
/// uma frase:
/// - cada sequência malformada vira um U+FFFD (utf8.h);
/// - as marcas, os embutimentos, as substituições e os isolamentos
///   bidirecionais (U+200E, U+200F, U+061C, U+202A a U+202E, U+2066 a U+2069)
///   saem de toda parte: cada um pode inverter a direção do que vem depois;
/// - caracteres de controle e separadores de linha ou de parágrafo viram
///   espaços;
/// - os grafemas sem forma visível (só espaços e caracteres como U+200B,
///   U+2060, U+FEFF) saem das duas pontas; no meio, nada mais é tocado, e o
///   que faz parte de um grafema visível (o U+200D de um emoji composto, um
///   seletor de variação) fica;
/// - um texto com mais de LIMITE_TEXTO_DE_FORA grafemas ou mais de
///   LIMITE_CODIGOS_TEXTO_DE_FORA códigos fica com os primeiros grafemas
///   inteiros que cabem nos dois limites, seguidos de "…".
/// Um texto sem nada visível dá NAO_DISPONIVEL.
std::string texto_de_fora(std::string_view texto);

/// O mesmo com outros limites, em grafemas e em códigos.
std::string _texto_de_fora_limitado(std::string_view texto, std::size_t grafemas, std::size_t codigos);

/// Um endereço digitado ou colado, sem o que pode cercá-lo sem ser visto nem
/// ouvido: qualquer caractere sem forma visível (unicode.h: o espaço sem
/// quebra de uma página da web, uma marca de ordem de bytes, um espaço de
/// largura zero, marcas de direção), só nas pontas; nada do meio é tocado.
std::string_view aparar_endereco(std::string_view texto);

}  // namespace lumiral
