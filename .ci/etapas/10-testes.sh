#!/usr/bin/env bash
# The native build and its whole test suite, on an X display and a D-Bus
# session of its own (and the tests that start the program each in a world
# of their own, tests/isolado.sh). Under CI=true a skipped test fails.
set -euo pipefail
source "$(dirname "$0")/../../scripts/comum.sh"
cd "$RAIZ_PROJETO"
instalar_pacotes "${PACOTES_PROGRAMA[@]}" "${PACOTES_TESTES[@]}"
construcao="${LUMIRAL_CONSTRUCAO:-$RAIZ_PROJETO/build/testes}"
cmake -S . -B "$construcao" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON
cmake --build "$construcao" -j"$NUCLEOS"
trap encerrar_processos EXIT
iniciar_tela_privada
iniciar_dbus_privado
bash scripts/ctest-completo.sh --test-dir "$construcao" --output-on-failure -j"$NUCLEOS" --timeout 300
