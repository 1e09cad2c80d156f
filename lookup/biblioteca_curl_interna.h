// O que cada caso de libcurl (biblioteca_curl_linux.cpp,
// biblioteca_curl_windows.cpp) entrega a biblioteca_curl.cpp, e a decisão
// sobre uma libcurl inicializada: só para dentro de lookup/.
#pragma once

#include "lookup/biblioteca_curl.h"

namespace lumiral {

/// Abre a libcurl e resolve todos os pontos de entrada; nullptr quando ela não
/// abre ou falta algum deles. A primeira chamada decide (a de preparar_curl,
/// no início do programa); as seguintes a repetem.
const FuncoesCurl* _abrir_biblioteca_curl();

/// Se a inicialização global desta libcurl pode demorar sem limite, e por isso
/// roda numa linha de execução própria.
bool _inicializacao_pode_travar();

/// Se uma libcurl inicializada serve para uma consulta, dados o resultado da
/// inicialização global e a lista de protocolos aceitos (terminada em
/// nullptr; pode ser nullptr).
bool _avaliar_curl(int codigo_inicializacao, const char* const* protocolos);

}  // namespace lumiral
