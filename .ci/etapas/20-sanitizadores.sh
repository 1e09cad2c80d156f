#!/usr/bin/env bash
# The whole test suite built with AddressSanitizer and UndefinedBehaviorSanitizer,
# and the threaded tests built with ThreadSanitizer: the window's lookup flow
# and closing during a lookup (ctest label "threads"), the real program end to
# end (label "ponta_a_ponta") and the abrupt-closing run of 15-fecho.sh, under
# both builds. Any report fails. The two builds' tests run side by side, each
# on an X display and a D-Bus session of its own, started here, so that their
# windows and clipboards never meet. Under CI=true a skipped test fails.
#
# Environment: LUMIRAL_CONSTRUCAO_ASAN, LUMIRAL_CONSTRUCAO_TSAN (build
# folders), LUMIRAL_FECHAMENTOS_ASAN (default 50), LUMIRAL_FECHAMENTOS_TSAN
# (default 20).
set -euo pipefail
source "$(dirname "$0")/../../scripts/comum.sh"
cd "$RAIZ_PROJETO"
instalar_pacotes xvfb dbus at-spi2-core

asan="${LUMIRAL_CONSTRUCAO_ASAN:-$RAIZ_PROJETO/build/asan}"
tsan="${LUMIRAL_CONSTRUCAO_TSAN:-$RAIZ_PROJETO/build/tsan}"
supressoes="$RAIZ_PROJETO/tests/sanitizadores"
registros="$(mktemp -d)"

# Every report ends the process with a failing status; LeakSanitizer stays on.
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=1:strict_string_checks=1:check_initialization_order=1"
export LSAN_OPTIONS="suppressions=$supressoes/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$supressoes/tsan.supp"

# Each background run is a process group of its own, so that a failure in a
# later step stops it with everything it started.
declare -A tarefas=()
encerrar() {
  local nome
  for nome in "${!tarefas[@]}"; do kill -- "-${tarefas[$nome]}" 2>/dev/null || true; done
  for nome in "${!tarefas[@]}"; do wait "${tarefas[$nome]}" 2>/dev/null || true; done
  encerrar_processos
  rm -rf "$registros"
}
trap encerrar EXIT

# A display and session bus for each build's tests.
iniciar_tela_privada
iniciar_dbus_privado
sessao_asan=(DISPLAY="$DISPLAY" DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS")
iniciar_tela_privada
iniciar_dbus_privado
sessao_tsan=(DISPLAY="$DISPLAY" DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS")

configurar() {
  cmake -S . -B "$1" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DLUMIRAL_SANITIZADORES="$2" >/dev/null
}

# Runs a command in the background, its output in a log of its own.
em_fundo() {
  local nome=$1; shift
  setsid "$@" >"$registros/$nome.txt" 2>&1 &
  tarefas[$nome]=$!
}

echo "--- construção com address;undefined em $asan"
configurar "$asan" "address;undefined"
cmake --build "$asan" -j"$NUCLEOS"
em_fundo "asan: ctest inteiro" env "${sessao_asan[@]}" \
  bash scripts/ctest-completo.sh --test-dir "$asan" --output-on-failure -j"$NUCLEOS" --timeout 300

echo "--- construção com thread em $tsan"
configurar "$tsan" "thread"
cmake --build "$tsan" -j"$NUCLEOS"
em_fundo "tsan: ctest -L threads|ponta_a_ponta" env "${sessao_tsan[@]}" \
  bash scripts/ctest-completo.sh --test-dir "$tsan" --output-on-failure -L 'threads|ponta_a_ponta' --timeout 300
# The closing runs bring their own display and network namespace.
em_fundo "asan: fechamento abrupto" env LUMIRAL_CONSTRUCAO="$asan" \
  LUMIRAL_FECHAMENTOS="${LUMIRAL_FECHAMENTOS_ASAN:-50}" bash .ci/etapas/15-fecho.sh
em_fundo "tsan: fechamento abrupto" env LUMIRAL_CONSTRUCAO="$tsan" \
  LUMIRAL_FECHAMENTOS="${LUMIRAL_FECHAMENTOS_TSAN:-20}" bash .ci/etapas/15-fecho.sh

aprovadas=0; reprovadas=0
for nome in "asan: ctest inteiro" "tsan: ctest -L threads|ponta_a_ponta" \
            "asan: fechamento abrupto" "tsan: fechamento abrupto"; do
  estado=0
  wait "${tarefas[$nome]}" || estado=$?
  unset "tarefas[$nome]"
  if [ "$estado" -eq 0 ]; then
    aprovadas=$((aprovadas + 1))
    echo "--- $nome: passou"
    grep -E '^ctest: |aprovad[oa]s, [0-9]+ reprovad' "$registros/$nome.txt" | tail -n 1 || true
  else
    reprovadas=$((reprovadas + 1))
    echo "--- $nome: FALHOU"
    grep -v -E '^ *(Start +[0-9]+:|[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed)' "$registros/$nome.txt" | tail -n 400
  fi
done
echo "sanitizadores: $aprovadas aprovadas, $reprovadas reprovadas"
[ "$reprovadas" -eq 0 ]
