#!/usr/bin/env bash
# 3c. A linha de execução da interface enquanto o desktop ao redor se comporta
# mal: para cada falha de fora, cada programa (NOME=CAMINHO, sem nada ao lado,
# para que fale pelo speech-dispatcher enquanto um leitor de telas roda) é
# iniciado uma vez e recebe pings enquanto fala (bench/sonda_fala_hostil.cpp);
# a pior ida e volta é comparada com a meta de 20 ms.
#
#   bash bench/fala_sob_falhas.sh PASTA_DA_CONSTRUCAO NOME=CAMINHO...
#
# Rodado pelo bench/executar.sh dentro do namespace privado dele, na tela dele
# ($DISPLAY); cria um namespace de processos próprio, para que os milhares de
# processos que inicia, e o leitor de telas que encontra, sejam só dele.
set -euo pipefail
SCRIPT=$(readlink -f "${BASH_SOURCE[0]}")
if [ "${LUMIRAL_FALHAS_DENTRO:-}" != 1 ]; then
  exec env LUMIRAL_FALHAS_DENTRO=1 unshare --pid --fork --mount-proc bash "$SCRIPT" "$@"
fi
source "$(dirname "$SCRIPT")/../scripts/comum.sh"
construcao=$1; shift
sonda=$construcao/bench/sonda_fala_hostil
hostis=$RAIZ_PROJETO/tests/orca/servidores_hostis.py
PROCESSOS=3000
pasta=$(mktemp -d /tmp/lumiral-falhas-XXXXXX)
trap 'encerrar_processos; rm -rf "$pasta"' EXIT
export GSETTINGS_BACKEND=memory
unset SPEECHD_ADDRESS AT_SPI_BUS_ADDRESS

# Uma casa própria e o barramento de sessão do próprio desktop, com o
# barramento de acessibilidade sobre ele; o toolkit alcança este diretamente
# (AT_SPI_BUS_ADDRESS), como num desktop em que a tela diz o endereço dele.
iniciar_bancada --casa --sessao
bus_real=$DBUS_SESSION_BUS_ADDRESS
iniciar_barramento_acessivel || { echo "  o barramento de acessibilidade não começou" >&2; exit 1; }
_a11y() {
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus "$@"
}
_leitor_de_tela() {
  _a11y org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:ScreenReaderEnabled "variant:boolean:$1" \
    >/dev/null
}

# Inicia um servidor hostil dos testes e volta quando ele já está escutando; o
# pid dele fica em $servidor.
_servidor() {
  local saida=$pasta/servidor.$RANDOM
  /usr/bin/python3 "$hostis" "$@" >"$saida" 2>/dev/null &
  servidor=$!
  registrar_processo "$servidor"
  local _
  for _ in $(seq 200); do grep -qs '^pronto$' "$saida" && return 0; sleep 0.05; done
  echo "  o servidor $* não começou" >&2
  exit 1
}
_medir() {
  local rotulo=$1 par
  for par in "${PROGRAMAS[@]}"; do
    "$sonda" --programa "${par#*=}" --rotulo "${par%%=*}: $rotulo"
  done
}
PROGRAMAS=("$@")

echo "3c. Resposta da janela com o desktop em falha: ida e volta de _NET_WM_PING, um a cada 5 ms por 3 s,"
echo "    enquanto a janela fala (a saudação e Alt+L cinco vezes)"

_leitor_de_tela false
# O registro de acessibilidade é iniciado pelo primeiro programa que o
# barramento vê: antes, uma execução sem medir.
DBUS_SESSION_BUS_ADDRESS=$bus_real _medir "aquecimento" >/dev/null
DBUS_SESSION_BUS_ADDRESS=$bus_real _medir "sem falha, sem leitor de tela"

_servidor barramento mudo "$pasta/mudo.sock"
DBUS_SESSION_BUS_ADDRESS=unix:path=$pasta/mudo.sock _medir "barramento de sessão que nunca escreve"
_servidor barramento sem-hello "$pasta/sem-hello.sock"
DBUS_SESSION_BUS_ADDRESS=unix:path=$pasta/sem-hello.sock _medir "barramento de sessão sem resposta ao Hello"

DBUS_SESSION_BUS_ADDRESS=$bus_real _medir "sem falha, com a bandeira de leitor de tela"
iniciar_dbus_privado
bus_mudo=$DBUS_SESSION_BUS_ADDRESS
export DBUS_SESSION_BUS_ADDRESS=$bus_real
DBUS_SESSION_BUS_ADDRESS=$bus_mudo _servidor acessibilidade
DBUS_SESSION_BUS_ADDRESS=$bus_mudo _medir "barramento de acessibilidade que não responde"

# Num grupo de processos só deles, encerrados juntos pelo número do grupo (e
# sem serem informados como um job quando mortos).
setsid sh -c "i=0; while [ \$i -lt $PROCESSOS ]; do sleep 600 & i=\$((i+1)); done; echo pronto; wait" \
  >"$pasta/processos.txt" &
grupo=$!
disown "$grupo"
for _ in $(seq 1200); do grep -qs pronto "$pasta/processos.txt" && break; sleep 0.05; done
DBUS_SESSION_BUS_ADDRESS=$bus_real _medir "$PROCESSOS processos do usuário, sem leitor de tela"
kill -KILL -- "-$grupo" 2>/dev/null || true
for _ in $(seq 200); do kill -0 "$grupo" 2>/dev/null || break; sleep 0.05; done

_leitor_de_tela true
_servidor fala mudo "$pasta/fala-mudo.sock" --registro "$pasta/fala-mudo.txt"
DBUS_SESSION_BUS_ADDRESS=$bus_real SPEECHD_ADDRESS=unix_socket:$pasta/fala-mudo.sock \
  _medir "servidor de fala que nunca responde"
_servidor fala sem-confirmar "$pasta/fala-sem-confirmar.sock" --registro "$pasta/fala-sem-confirmar.txt"
DBUS_SESSION_BUS_ADDRESS=$bus_real SPEECHD_ADDRESS=unix_socket:$pasta/fala-sem-confirmar.sock \
  _medir "servidor de fala que nunca confirma um texto"
