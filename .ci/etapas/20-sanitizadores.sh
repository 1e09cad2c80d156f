#!/usr/bin/env bash
# A suíte de testes inteira compilada com AddressSanitizer e
# UndefinedBehaviorSanitizer, e os testes com linhas de execução compilados
# com ThreadSanitizer: o caminho da consulta na janela e o fechamento durante
# uma consulta (rótulo "threads" do ctest), o programa de verdade de ponta a
# ponta (rótulo "ponta_a_ponta") e a rodada de fechamento abrupto de
# 15-fecho.sh, nas duas construções. Qualquer relatório reprova; um teste em
# que o LeakSanitizer quebrou antes de procurar vazamentos, sem relatório
# nenhum, roda mais uma vez e é nomeado (tests/relatorio_sanitizador.py). Os testes
# das duas construções rodam lado a lado, cada um numa tela X e numa sessão
# D-Bus só dele, iniciadas aqui, para que as janelas e as áreas de
# transferência deles nunca se encontrem. Sob CI=true, um teste pulado
# reprova.
#
# Ambiente: LUMIRAL_CONSTRUCAO_ASAN, LUMIRAL_CONSTRUCAO_TSAN (pastas das
# construções), LUMIRAL_FECHAMENTOS_ASAN (por padrão 50),
# LUMIRAL_FECHAMENTOS_TSAN (por padrão 20).
set -euo pipefail
source "$(dirname "$0")/../../scripts/comum.sh"
cd "$RAIZ_PROJETO"
instalar_pacotes xvfb dbus at-spi2-core

asan="${LUMIRAL_CONSTRUCAO_ASAN:-$RAIZ_PROJETO/build/asan}"
tsan="${LUMIRAL_CONSTRUCAO_TSAN:-$RAIZ_PROJETO/build/tsan}"
supressoes="$RAIZ_PROJETO/tests/sanitizadores"
registros="$(mktemp -d)"

# Todo relatório termina o processo com um estado de falha; o LeakSanitizer
# continua ligado.
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=1:strict_string_checks=1:check_initialization_order=1"
export LSAN_OPTIONS="suppressions=$supressoes/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$supressoes/tsan.supp"

# Cada execução em segundo plano é um grupo de processos próprio, para que
# uma falha num passo seguinte a pare com tudo o que ela iniciou.
declare -A tarefas=()
encerrar() {
  local nome
  for nome in "${!tarefas[@]}"; do kill -- "-${tarefas[$nome]}" 2>/dev/null || true; done
  for nome in "${!tarefas[@]}"; do wait "${tarefas[$nome]}" 2>/dev/null || true; done
  encerrar_processos
  rm -rf "$registros"
}
trap encerrar EXIT

# Uma tela e um barramento de sessão para os testes de cada construção.
iniciar_tela_privada
iniciar_dbus_privado
sessao_asan=(DISPLAY="$DISPLAY" DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS")
iniciar_tela_privada
iniciar_dbus_privado
sessao_tsan=(DISPLAY="$DISPLAY" DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS")

configurar() {
  cmake -S . -B "$1" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DLUMIRAL_SANITIZADORES="$2" >/dev/null
}

# Roda um comando em segundo plano, com a saída num registro só dele.
em_fundo() {
  local nome=$1; shift
  setsid "$@" >"$registros/$nome.txt" 2>&1 &
  tarefas[$nome]=$!
}

echo "--- construção com address;undefined em $asan"
configurar "$asan" "address;undefined"
cmake --build "$asan" -j"$NUCLEOS"
em_fundo "asan: ctest inteiro" env "${sessao_asan[@]}" \
  bash scripts/ctest-completo.sh --reexecutar-lsan-quebrado --test-dir "$asan" --output-on-failure -j"$NUCLEOS" \
  --timeout 300

echo "--- construção com thread em $tsan"
configurar "$tsan" "thread"
cmake --build "$tsan" -j"$NUCLEOS"
em_fundo "tsan: ctest -L threads|ponta_a_ponta" env "${sessao_tsan[@]}" \
  bash scripts/ctest-completo.sh --test-dir "$tsan" --output-on-failure -L 'threads|ponta_a_ponta' --timeout 300
# As rodadas de fechamento trazem a sua própria tela e o seu namespace de
# rede.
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
