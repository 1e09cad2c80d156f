#!/usr/bin/env bash
# As suítes da fala e da janela enquanto um leitor de telas deste usuário roda
# na máquina, fora das bancadas delas, como no desktop de um desenvolvedor
# cego: um processo chamado orca (uma cópia do sleep) na lista de processos da
# própria máquina, que o programa tomaria pelo Orca, passando a falar pelo
# speech-dispatcher, se um teste visse os processos da máquina. Todo teste das
# duas suítes tem de passar como passa sozinho; no CI, um teste pulado
# reprova, como em todo lugar.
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

# O substituto é o que o programa procura: deste usuário, chamado orca, vivo
# e visível de onde este script roda. Até o filho iniciar a cópia, ele tem o
# nome do shell: alguns segundos no máximo para isso.
for _ in $(seq 50); do
  [ "$(cat "/proc/$orca/comm" 2>/dev/null)" = orca ] && break
  sleep 0.1
done
[ "$(cat "/proc/$orca/comm" 2>/dev/null)" = orca ] || { echo "o processo orca não está em /proc"; exit 1; }
[ "$(stat -c %u "/proc/$orca")" = "$(id -u)" ] || { echo "o processo orca não é deste usuário"; exit 1; }
echo "processo orca $orca rodando, visível em /proc, do usuário $(id -un)"

# Um teste em que o LeakSanitizer quebrou (numa construção com ele) roda mais
# uma vez, como na etapa dos sanitizadores.
bash "$raiz/scripts/ctest-completo.sh" --reexecutar-lsan-quebrado --test-dir "$construcao" -L '^(speech|ui)$' \
  -j"$NUCLEOS" --timeout 300 --output-on-failure
# Ainda lá no fim: as suítes rodaram ao lado dele o tempo todo.
kill -0 "$orca" 2>/dev/null || { echo "o processo orca terminou antes das suítes"; exit 1; }
