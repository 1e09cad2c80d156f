// O que cada caso de libcurl (biblioteca_curl_linux.cpp,
// biblioteca_curl_windows.cpp) entrega a biblioteca_curl.cpp, e a decisão
// sobre uma libcurl inicializada: só para lookup/ e os seus testes.
#pragma once

#include "lookup/biblioteca_curl.h"

namespace lumiral {

/// Abre a libcurl e resolve todos os pontos de entrada; nullptr quando ela não
/// abre ou falta algum deles. A primeira chamada decide (a da carga, em
/// segundo plano ou por curl_pronta, ou a do início do programa quando a
/// libcurl não está onde a construção a encontrou); as seguintes a repetem.
const FuncoesCurl* _abrir_biblioteca_curl();

/// Se uma libcurl inicializada serve para uma consulta, dados o resultado da
/// inicialização global e a lista de protocolos aceitos (terminada em
/// nullptr; pode ser nullptr).
bool _avaliar_curl(int codigo_inicializacao, const char* const* protocolos);

}  // namespace lumiral
