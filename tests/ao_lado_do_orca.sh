#!/usr/bin/env bash
# The speech and window suites while a screen reader of this user runs on the
# machine, outside their rigs, as on a blind developer's desktop: a process
# named orca (a copy of sleep) in the machine's own process list, where the
# program would take it for Orca and turn to speech-dispatcher if a test saw
# the machine's processes. Every test of both suites must pass as it does
# alone; under CI a skip fails, as everywhere.
#
#   ao_lado_do_orca.sh PASTA_DA_CONSTRUCAO
set -euo pipefail
construcao=${1:?a pasta da construção}
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$raiz/scripts/comum.sh"

pasta="$(mktemp -d /tmp/lumiral-ao-lado-do-orca-XXXXXX)"
orca=""
encerrar() {
  if [ -n "$orca" ]; then kill "$orca" 2>/dev/null || true; wait "$orca" 2>/dev/null || true; fi
  rm -rf "$pasta"
}
trap encerrar EXIT
cp "$(command -v sleep)" "$pasta/orca"
"$pasta/orca" infinity &
orca=$!

# The stand-in is what the program looks for: this user's, named orca, alive,
# and seen from where this script runs. Until the child has started the copy
# it bears the shell's name: a few seconds at most for that.
for _ in $(seq 50); do
  [ "$(cat "/proc/$orca/comm" 2>/dev/null)" = orca ] && break
  sleep 0.1
done
[ "$(cat "/proc/$orca/comm" 2>/dev/null)" = orca ] || { echo "o processo orca não está em /proc"; exit 1; }
[ "$(stat -c %u "/proc/$orca")" = "$(id -u)" ] || { echo "o processo orca não é deste usuário"; exit 1; }
echo "processo orca $orca rodando, visível em /proc, do usuário $(id -un)"

bash "$raiz/scripts/ctest-completo.sh" --test-dir "$construcao" -L '^(speech|ui)$' -j"$NUCLEOS" \
  --timeout 300 --output-on-failure
# Still there at the end: the suites ran beside it throughout.
kill -0 "$orca" 2>/dev/null || { echo "o processo orca terminou antes das suítes"; exit 1; }
