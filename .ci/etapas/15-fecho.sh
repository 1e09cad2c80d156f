#!/usr/bin/env bash
# Fechamento abrupto: o programa de verdade, fechado cinquenta vezes enquanto
# a sua consulta está sem resposta (o fechar do gerenciador de janelas e
# Alt+F4, alternados); cada execução tem de terminar logo, com estado 0, não
# falar nada depois do início da consulta e não deixar relatório de
# sanitizador. As execuções só veem os seus próprios processos, tela e
# barramentos (tests/isolado.sh).
#
#   bash .ci/etapas/15-fecho.sh [EXECUTAVEL]
#
# O programa é o primeiro argumento, senão LUMIRAL_EXECUTAVEL, senão o da
# pasta da construção (LUMIRAL_CONSTRUCAO, por padrão build/testes/), que dá
# também o serviço falso e a biblioteca de fala gravadora. Uma construção do
# programa com sanitizadores pode ser dada aqui como está.
# LUMIRAL_FECHAMENTOS muda o número de execuções.
set -euo pipefail
source "$(dirname "$0")/../../scripts/comum.sh"
cd "$RAIZ_PROJETO"
instalar_pacotes xvfb openbox wmctrl xdotool iproute2 util-linux python3

construcao="${LUMIRAL_CONSTRUCAO:-$RAIZ_PROJETO/build/testes}"
[ -f "$construcao/CMakeCache.txt" ] || cmake -S . -B "$construcao" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$construcao" -j"$NUCLEOS" --target lumiral servico_falso fala_gravadora
executavel="${1:-${LUMIRAL_EXECUTAVEL:-$construcao/ui/lumiral}}"

bash tests/isolado.sh /usr/bin/python3 tests/ponta_a_ponta/fechamento_abrupto.py \
  --lumiral "$executavel" \
  --gravadora "$construcao/tests/speech/gravadora/nvdaControllerClient64.dll" \
  --servico "$construcao/tests/servico_falso/servico_falso" \
  --vezes "${LUMIRAL_FECHAMENTOS:-50}"
