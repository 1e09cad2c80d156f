#!/usr/bin/env bash
# Vazamentos: mil consultas num só processo deixam a memória e os
# descritores estáveis (os números são mostrados), e o memcheck do valgrind
# sobre os testes da consulta não acha nenhum vazamento definido nem erro de
# memória.
set -euo pipefail
source "$(dirname "$0")/../../scripts/comum.sh"
cd "$RAIZ_PROJETO"
instalar_pacotes valgrind

construcao="${LUMIRAL_CONSTRUCAO:-$RAIZ_PROJETO/build/testes}"
[ -f "$construcao/CMakeCache.txt" ] || cmake -S . -B "$construcao" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$construcao" -j"$NUCLEOS" --target testes_memoria testes_lookup

aprovadas=0; reprovadas=0
etapa() {
  local nome=$1; shift
  echo "--- $nome"
  if "$@"; then aprovadas=$((aprovadas + 1)); else reprovadas=$((reprovadas + 1)); echo "FALHOU: $nome"; fi
}

etapa "mil consultas" "$construcao/tests/lookup/testes_memoria"

# Ficam de fora as suítes que precisam de um ambiente próprio (sem biblioteca
# HTTP, sem rede), e também os dois testes que só esperam o limite de 10
# segundos acabar.
lentas="ComServicoFalso.TempoEsgotadoAoConectar:ComServicoFalso.GotejamentoTerminaNoLimiteDaTrocaInteira"
etapa "memcheck dos testes da consulta" \
  valgrind --quiet --leak-check=full --show-leak-kinds=definite --errors-for-leak-kinds=definite \
    --error-exitcode=1 \
    "$construcao/tests/lookup/testes_lookup" --gtest_brief=1 \
    --gtest_filter="-ClienteHttpAusente.*:ClienteHttpFaltaAoIniciar.*:ClienteHttpQuebrado.*:SemRede.*:$lentas"

echo "memória: $aprovadas aprovadas, $reprovadas reprovadas"
[ "$reprovadas" -eq 0 ]
