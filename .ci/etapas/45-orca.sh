#!/usr/bin/env bash
# O que um usuário cego do Linux ouve: o programa de verdade guiado por
# teclas enquanto o leitor de telas Orca de verdade escuta, numa sessão
# privada só dele (tela, D-Bus e barramento de acessibilidade, servidor de
# fala, HOME, locale pt_BR, namespaces de rede e de processos). Precisa de
# root ou de namespaces de usuário; nada do desktop, da fala ou do leitor de
# telas da própria máquina é tocado.
set -euo pipefail
source "$(dirname "$0")/../../scripts/comum.sh"
cd "$RAIZ_PROJETO"
instalar_pacotes "${PACOTES_PROGRAMA[@]}" "${PACOTES_TESTES[@]}"

construcao="${LUMIRAL_CONSTRUCAO:-$RAIZ_PROJETO/build/testes}"
[ -f "$construcao/CMakeCache.txt" ] || cmake -S . -B "$construcao" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$construcao" -j"$NUCLEOS" --target lumiral servico_falso

set +e
/usr/bin/python3 tests/orca/teste_orca.py --lumiral "$construcao/ui/lumiral" \
  --servico "$construcao/tests/servico_falso/servico_falso"
resultado=$?
set -e
# Um pulo (sem namespaces privados aqui) não é uma aprovação: o executor o
# lista e, sob CI=true, ele reprova.
case $resultado in
  0) echo "orca: aprovado" ;;
  77) echo "orca: PULADO (sem namespaces privados nesta máquina)" ;;
  *) echo "orca: reprovado" ;;
esac
exit "$resultado"
