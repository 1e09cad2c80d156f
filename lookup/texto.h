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
/// que o toolkit guarde o texto inteiro.
inline constexpr std::size_t LIMITE_TEXTO_DE_FORA = 300;

/// Um texto UTF-8 de fora, preparado para ser mostrado e falado como parte de
/// uma frase: caracteres de controle e separadores de linha ou de parágrafo
/// viram espaços, os embutimentos, as substituições e os isolamentos
/// bidirecionais (U+202A a U+202E, U+2066 a U+2069) saem, o espaço em branco
/// nas pontas sai, e um texto com mais de LIMITE_TEXTO_DE_FORA caracteres
/// fica com os primeiros, cortado entre dois caracteres, seguidos de "…".
/// Pode ficar vazio.
std::string texto_de_fora(std::string_view texto);

/// Um endereço digitado ou colado, sem o que pode cercá-lo sem ser visto nem
/// ouvido: qualquer espaço em branco do Unicode (o espaço sem quebra de uma
/// página da web, por exemplo) e os caracteres de formatação de largura zero
/// (uma marca de ordem de bytes, um espaço de largura zero, marcas de
/// direção), só nas pontas; nada do meio é tocado.
std::string_view aparar_endereco(std::string_view texto);

}  // namespace lumiral
