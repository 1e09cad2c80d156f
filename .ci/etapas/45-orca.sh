#!/usr/bin/env bash
# What a blind Linux user hears: the real program driven with keys while the
# real Orca screen reader listens, in a private session of its own (display,
# D-Bus and accessibility bus, speech server, HOME, pt_BR locale, network and
# process namespaces). Needs root or user namespaces; nothing of the machine's
# own desktop, speech or screen reader is touched.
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
# A skip (no private namespaces here) is not a pass: the runner lists it,
# and under CI=true it fails.
case $resultado in
  0) echo "orca: aprovado" ;;
  77) echo "orca: PULADO (sem namespaces privados nesta máquina)" ;;
  *) echo "orca: reprovado" ;;
esac
exit "$resultado"
