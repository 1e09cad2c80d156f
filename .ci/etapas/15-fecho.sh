#!/usr/bin/env bash
# Abrupt closing: the real program, closed fifty times while its lookup hangs
# (window manager's close and Alt+F4 in turn); every run must end promptly
# with status 0, speak nothing after the lookup's start and leave no
# sanitizer report. The runs see only their own processes, display and buses
# (tests/isolado.sh).
#
#   bash .ci/etapas/15-fecho.sh [EXECUTAVEL]
#
# The program is the first argument, else LUMIRAL_EXECUTAVEL, else the one
# in the build folder (LUMIRAL_CONSTRUCAO, by default build/testes/), which also
# provides the fake service and the recording speech library. A sanitizer
# build of the program can be given here as it is. LUMIRAL_FECHAMENTOS
# changes the number of runs.
set -euo pipefail
source "$(dirname "$0")/../../scripts/comum.sh"
cd "$RAIZ_PROJETO"
instalar_pacotes xvfb openbox wmctrl xdotool iproute2 util-linux python3

construcao="${LUMIRAL_CONSTRUCAO:-$RAIZ_PROJETO/build/testes}"
[ -f "$construcao/CMakeCache.txt" ] || cmake -S . -B "$construcao" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$construcao" -j"$NUCLEOS" --target lumiral servico_falso fala_gravadora
executavel="${1:-${LUMIRAL_EXECUTAVEL:-$construcao/ui/lumiral}}"

bash tests/isolado.sh /usr/bin/python3 tests/ponta_a_ponta/fechamento_abrupto.py \
  --lumiral "$executavel" \
  --gravadora "$construcao/tests/speech/gravadora/nvdaControllerClient64.dll" \
  --servico "$construcao/tests/servico_falso/servico_falso" \
  --vezes "${LUMIRAL_FECHAMENTOS:-50}"
