#!/usr/bin/env bash
# Builds and runs the whole test suite: every stage in .ci/etapas, in order.
# Installs the Debian packages that a stage needs when they are missing, and
# starts a private X display (Xvfb) and D-Bus session when none is given.
set -euo pipefail
source "$(dirname "$0")/comum.sh"
cd "$RAIZ_PROJETO"

instalar_pacotes "${PACOTES_PROGRAMA[@]}" "${PACOTES_TESTES[@]}"

limpeza=()
encerrar() { local p; for p in "${limpeza[@]}"; do kill "$p" 2>/dev/null || true; done; }
trap encerrar EXIT
if [ -z "${DISPLAY:-}" ]; then
  for n in $(seq 90 120); do [ -e /tmp/.X11-unix/X$n ] || break; done
  Xvfb ":$n" -screen 0 1280x1024x24 -noreset -nolisten tcp >/dev/null 2>&1 &
  limpeza+=($!)
  export DISPLAY=":$n"
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
fi
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
  eval "$(dbus-launch --sh-syntax)"
  limpeza+=("$DBUS_SESSION_BUS_PID")
fi

aprovadas=0; reprovadas=0
for etapa in .ci/etapas/*.sh; do
  echo "=== $(basename "$etapa") ==="
  if bash "$etapa"; then aprovadas=$((aprovadas + 1)); else reprovadas=$((reprovadas + 1)); echo "FALHOU: $etapa"; fi
done
echo "etapas: $aprovadas passed, $reprovadas failed"
[ "$reprovadas" -eq 0 ]
