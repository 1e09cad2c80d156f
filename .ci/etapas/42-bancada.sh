#!/usr/bin/env bash
# The benchmarks run, once: every item of bench/executar.sh for one round
# (--verificar), built without the tests. Nothing is judged by its figures,
# only that each item runs and prints them; an item skipped is a skip of the
# stage, and under CI=true a failure. Items 5 and 6 measure the Windows build
# of 40-windows.sh (its 64-bit build carries the start-up's fair floor). The
# run sees only its own processes, display and buses (tests/isolado.sh).
#
#   bash .ci/etapas/42-bancada.sh
#
# LUMIRAL_CONSTRUCAO_DESEMPENHO: build folder (default build/desempenho/);
# LUMIRAL_CONSTRUCAO_WINDOWS: the Windows build (default build/windows/).
set -euo pipefail
source "$(dirname "$0")/../../scripts/comum.sh"
cd "$RAIZ_PROJETO"
instalar_pacotes "${PACOTES_PROGRAMA[@]}" python3 libx11-dev libxtst-dev xvfb x11-utils openbox curl iproute2 \
  util-linux procps binutils-mingw-w64-x86-64 wine64

registro="$(mktemp)"
trap 'rm -f "$registro"' EXIT
estado=0
LUMIRAL_SAIDA="${LUMIRAL_CONSTRUCAO_WINDOWS:-$RAIZ_PROJETO/build/windows}" \
  bash tests/isolado.sh bash bench/executar.sh --verificar 2>&1 | tee "$registro" || estado=${PIPESTATUS[0]}
itens="$(grep -cE '^[0-9]+[a-z]?\. ' "$registro" || true)"
pulados="$(grep -E '^ *([0-9]+[a-z]?\. .*)?pulado' "$registro" || true)"
if [ "$estado" -ne 0 ]; then
  echo "bancada: reprovada (estado $estado), $itens itens"
  exit 1
elif [ -n "$pulados" ]; then
  echo "bancada: $itens itens, com pulos: $(tr '\n' ' ' <<<"$pulados")"
  exit 77
fi
echo "bancada: $itens itens rodaram uma vez, nenhum pulado"
