#!/usr/bin/env bash
# A construção nativa e toda a sua suíte de testes, numa tela X e numa
# sessão D-Bus só dela (e os testes que iniciam o programa, cada um num mundo
# só dele, tests/isolado.sh). Sob CI=true, um teste pulado reprova.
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
