#!/usr/bin/env bash
# Roda um teste num mundo só dele, para que nada da máquina em que ele roda o
# alcance (o desktop de outro usuário, um leitor de telas falando, outra
# execução dos testes):
# - um namespace de processos com o seu próprio /proc: o teste vê só os
#   processos que ele iniciou (um leitor de telas do mesmo usuário rodando em
#   outro lugar não está lá), e o que ele deixar para trás acaba junto com ele;
# - uma tela X própria (Xvfb) e um barramento de sessão D-Bus próprio, que
#   inicia o barramento de acessibilidade do teste quando o GTK ou o lado da
#   fala pedem um; um HOME e um XDG_RUNTIME_DIR próprios, para que nem as
#   configurações do desktop do usuário nem o servidor de fala dele sejam
#   encontrados (os três pela bancada dos testes, tests/bancada).
#
#   isolado.sh COMANDO [ARGUMENTO...]
#
# O status de saída do comando é o deste script (77, um teste pulado,
# inclusive). Quando o namespace não pode ser criado (sem root e sem
# namespaces de usuário aqui), o teste falha e diz por quê. A listagem dos
# casos do GoogleTest (--gtest_list_tests, feita durante a construção) roda
# como está: ela não inicia nada.
set -euo pipefail

for argumento in "$@"; do
  [ "$argumento" != --gtest_list_tests ] || exec "$@"
done

if [ "${_LUMIRAL_ISOLADO:-}" != dentro ] || [ $$ -ne 1 ]; then
  # --kill-child: quando o ctest para o teste (o limite de tempo dele), o
  # primeiro processo do namespace morre com o unshare, e o kernel encerra
  # todos os outros.
  opcoes=(--pid --fork --mount-proc --kill-child)
  [ "$(id -u)" -eq 0 ] || opcoes+=(--map-root-user)
  if ! unshare "${opcoes[@]}" true 2>/dev/null; then
    echo "isolado.sh: não foi possível criar um namespace de processos (unshare ${opcoes[*]})." >&2
    echo "Rode os testes como root, ou numa máquina com namespaces de usuário." >&2
    exit 1
  fi
  _LUMIRAL_ISOLADO=dentro exec unshare "${opcoes[@]}" -- "$BASH" "${BASH_SOURCE[0]}" "$@"
fi

# Dentro, como o primeiro processo do namespace.
unset _LUMIRAL_ISOLADO
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/comum.sh"
trap encerrar_processos EXIT
unset XDG_STATE_HOME XDG_SESSION_ID XDG_SEAT \
      AT_SPI_BUS_ADDRESS SPEECHD_ADDRESS SESSION_MANAGER WAYLAND_DISPLAY XAUTHORITY
# A casa, a tela e o barramento de sessão numa só chamada da bancada: um
# processo a menos por teste.
iniciar_bancada --casa --tela 1280x1024x24 --sessao

estado=0
"$@" || estado=$?
exit "$estado"
