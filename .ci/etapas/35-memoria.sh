#!/usr/bin/env bash
# Leaks: a thousand lookups in one process leave memory and descriptors flat
# (the figures are printed), and valgrind's memcheck over the lookup tests
# finds no definite leak and no memory error.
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

# The suites that need a setting of their own (no HTTP library, no network)
# are left out, and so are the two that only wait out the 10-second limit.
lentas="ComServicoFalso.TempoEsgotadoAoConectar:ComServicoFalso.GotejamentoTerminaNoLimiteDaTrocaInteira"
etapa "memcheck dos testes da consulta" \
  valgrind --quiet --leak-check=full --show-leak-kinds=definite --errors-for-leak-kinds=definite \
    --error-exitcode=1 \
    "$construcao/tests/lookup/testes_lookup" --gtest_brief=1 \
    --gtest_filter="-ClienteHttpAusente.*:ClienteHttpEscondido.*:ClienteHttpQuebrado.*:SemRede.*:$lentas"

echo "memória: $aprovadas aprovadas, $reprovadas reprovadas"
[ "$reprovadas" -eq 0 ]
