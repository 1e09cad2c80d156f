#!/usr/bin/env bash
# Builds and runs the whole test suite: every stage in .ci/etapas, in order.
# Installs the Debian packages that a stage needs when they are missing. The
# tests run on an X display and a D-Bus session of their own (never the
# user's screen, clipboard or session), and what they build in the checkout
# belongs to the checkout's owner when the command runs with sudo.
set -euo pipefail
source "$(dirname "$0")/comum.sh"
cd "$RAIZ_PROJETO"

if [ "$(id -u)" -ne 0 ]; then
  echo "Os testes precisam de root (instalam pacotes e criam namespaces de rede e de montagem)." >&2
  echo "Rode: sudo bash scripts/testar.sh   (ou, como root: bash scripts/testar.sh)" >&2
  exit 1
fi

instalar_pacotes "${PACOTES_PROGRAMA[@]}" "${PACOTES_TESTES[@]}"

# Each stage that shows windows starts its own display and session bus.
trap 'devolver_ao_dono "$RAIZ_PROJETO/build" "$RAIZ_PROJETO/build-windows"' EXIT

aprovadas=0; reprovadas=0; reprovadas_nomes=()
for etapa in .ci/etapas/*.sh; do
  echo "=== $(basename "$etapa") ==="
  inicio=$SECONDS
  if bash "$etapa"; then
    aprovadas=$((aprovadas + 1))
    echo "--- $(basename "$etapa"): aprovada em $((SECONDS - inicio)) s"
  else
    reprovadas=$((reprovadas + 1)); reprovadas_nomes+=("$(basename "$etapa")")
    echo "--- $(basename "$etapa"): REPROVADA em $((SECONDS - inicio)) s"
  fi
done
echo
[ "$reprovadas" -eq 0 ] || echo "Reprovadas: ${reprovadas_nomes[*]}"
echo "etapas: $aprovadas aprovadas, $reprovadas reprovadas"
# The CI reads the run's verdict from a closing line of the form
# "N passed, M failed"; this one is for it, in that form.
echo "etapas: $aprovadas passed, $reprovadas failed"
[ "$reprovadas" -eq 0 ]
