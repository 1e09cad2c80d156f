#!/usr/bin/env bash
# Installs what the program needs (Debian 12), builds it and opens it.
set -euo pipefail
source "$(dirname "$0")/comum.sh"
cd "$RAIZ_PROJETO"

instalar_pacotes "${PACOTES_PROGRAMA[@]}"
# Apart from build/, which the test command (run as root) fills.
construcao="${LUMIRAL_CONSTRUCAO:-$RAIZ_PROJETO/build-programa}"
cmake -S . -B "$construcao" -DCMAKE_BUILD_TYPE=Release -DLUMIRAL_TESTES=OFF >/dev/null
cmake --build "$construcao" -j"$NUCLEOS" --target lumiral

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "O Lumiral Acessível foi compilado em $construcao/ui/lumiral, mas não há tela gráfica nesta sessão"
  echo "(DISPLAY e WAYLAND_DISPLAY estão vazios). Abra-o a partir de uma sessão gráfica."
  exit 1
fi
exec "$construcao/ui/lumiral"
