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
#
# A stage that exits with 77 did not run. Under CI (CI=true) that fails the
# run, unless the stage's last line says why it does not apply on this
# machine ("não se aplica nesta máquina: ..."); elsewhere it is listed.
# LUMIRAL_ETAPAS: the stages' folder (the runner's own check uses another).
pasta_etapas="${LUMIRAL_ETAPAS:-.ci/etapas}"
registro="$(mktemp)"
trap 'rm -f "$registro"; devolver_ao_dono "$RAIZ_PROJETO/build" "$RAIZ_PROJETO/build-windows"' EXIT
aprovadas=0; reprovadas=0; reprovadas_nomes=(); puladas_nomes=(); nao_se_aplicam=()
for etapa in "$pasta_etapas"/*.sh; do
  nome="$(basename "$etapa")"
  echo "=== $nome ==="
  inicio=$SECONDS
  estado=0
  bash "$etapa" 2>&1 | tee "$registro" || estado=${PIPESTATUS[0]}
  tempo=$((SECONDS - inicio))
  ultima="$(grep -v '^[[:space:]]*$' "$registro" | tail -n 1 || true)"
  motivo=""
  case "$ultima" in "não se aplica nesta máquina: "*) motivo="${ultima#não se aplica nesta máquina: }" ;; esac
  if [ "$estado" -eq 0 ]; then
    aprovadas=$((aprovadas + 1))
    echo "--- $nome: aprovada em $tempo s"
  elif [ "$estado" -eq 77 ] && [ -n "$motivo" ]; then
    nao_se_aplicam+=("$nome ($motivo)")
    echo "--- $nome: não se aplica nesta máquina ($motivo), em $tempo s"
  elif [ "$estado" -eq 77 ] && [ "${CI:-}" != true ]; then
    puladas_nomes+=("$nome")
    echo "--- $nome: PULADA em $tempo s"
  else
    reprovadas=$((reprovadas + 1)); reprovadas_nomes+=("$nome")
    if [ "$estado" -eq 77 ]; then
      echo "--- $nome: REPROVADA em $tempo s (pulada, e sob CI=true uma etapa pulada reprova)"
    else
      echo "--- $nome: REPROVADA em $tempo s"
    fi
  fi
done
echo
[ "$reprovadas" -eq 0 ] || echo "Reprovadas: ${reprovadas_nomes[*]}"
[ ${#puladas_nomes[@]} -eq 0 ] || echo "Puladas: ${puladas_nomes[*]}"
[ ${#nao_se_aplicam[@]} -eq 0 ] || echo "Não se aplicam nesta máquina: ${nao_se_aplicam[*]}"
echo "etapas: $aprovadas aprovadas, $reprovadas reprovadas, ${#puladas_nomes[@]} puladas, ${#nao_se_aplicam[@]} não se aplicam"
# The CI reads the run's verdict from a closing line of the form
# "N passed, M failed"; this one is for it, in that form.
echo "etapas: $aprovadas passed, $reprovadas failed"
[ "$reprovadas" -eq 0 ]
