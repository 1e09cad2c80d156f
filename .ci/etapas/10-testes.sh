#!/usr/bin/env bash
# The native build and its whole test suite.
set -euo pipefail
source "$(dirname "$0")/../../scripts/comum.sh"
cd "$RAIZ_PROJETO"
construcao="${LUMIRAL_CONSTRUCAO:-$RAIZ_PROJETO/build/testes}"
cmake -S . -B "$construcao" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMIRAL_TESTES=ON
cmake --build "$construcao" -j"$NUCLEOS"
ctest --test-dir "$construcao" --output-on-failure -j"$NUCLEOS" --timeout 300
