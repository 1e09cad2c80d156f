// O que cada plataforma entrega a biblioteca_curl.cpp; só dentro de lookup/.
#pragma once

#include "lookup/biblioteca_curl.h"

namespace lumiral {

/// nullptr quando ela não abre ou falta uma função. A primeira chamada decide.
const FuncoesCurl* _abrir_biblioteca_curl();

bool _inicializacao_pode_travar();

/// `protocolos` termina em nullptr e pode ser nullptr.
bool _avaliar_curl(int codigo_inicializacao, const char* const* protocolos);

}  // namespace lumiral
