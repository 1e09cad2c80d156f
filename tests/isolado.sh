#!/usr/bin/env bash
# Runs one test in a world of its own, so that nothing of the machine it runs
# on reaches it (another user's desktop, a screen reader talking, another
# test run):
# - a pid namespace with a /proc of its own: the test sees only the processes
#   it started (a screen reader of the same user running elsewhere is not
#   there), and whatever it leaves behind ends with it;
# - an X display of its own (Xvfb) and a D-Bus session bus of its own, which
#   starts the test's own accessibility bus when GTK or the speech side ask
#   for one; a HOME and XDG_RUNTIME_DIR of its own, so that neither the
#   user's desktop settings nor the user's speech server are found.
#
#   isolado.sh COMANDO [ARGUMENTO...]
#
# The command's exit status is this script's (77, a skip, included). When
# the namespace can't be made (not root, and no user namespaces here) the
# test fails and says so. GoogleTest's listing of the cases
# (--gtest_list_tests, run while building) runs as it is: it starts nothing.
set -euo pipefail

for argumento in "$@"; do
  [ "$argumento" != --gtest_list_tests ] || exec "$@"
done

if [ "${_LUMIRAL_ISOLADO:-}" != dentro ] || [ $$ -ne 1 ]; then
  # --kill-child: when ctest stops the test (its time limit), the namespace's
  # first process dies with unshare, and the kernel ends all the others.
  opcoes=(--pid --fork --mount-proc --kill-child)
  [ "$(id -u)" -eq 0 ] || opcoes+=(--map-root-user)
  if ! unshare "${opcoes[@]}" true 2>/dev/null; then
    echo "isolado.sh: não foi possível criar um namespace de processos (unshare ${opcoes[*]})." >&2
    echo "Rode os testes como root, ou numa máquina com namespaces de usuário." >&2
    exit 1
  fi
  _LUMIRAL_ISOLADO=dentro exec unshare "${opcoes[@]}" -- "$BASH" "${BASH_SOURCE[0]}" "$@"
fi

# Inside, as the namespace's first process.
unset _LUMIRAL_ISOLADO
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/comum.sh"
pasta="$(mktemp -d /tmp/lumiral-isolado-XXXXXX)"
encerrar() { encerrar_processos; rm -rf "$pasta"; }
trap encerrar EXIT
mkdir -m 700 "$pasta/casa" "$pasta/run"
export HOME="$pasta/casa" XDG_RUNTIME_DIR="$pasta/run"
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_STATE_HOME XDG_SESSION_ID XDG_SEAT \
      AT_SPI_BUS_ADDRESS SPEECHD_ADDRESS SESSION_MANAGER
iniciar_tela_privada
iniciar_dbus_privado

estado=0
"$@" || estado=$?
exit "$estado"
