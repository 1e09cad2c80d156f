#!/usr/bin/env bash
# Installs what the program needs (Debian 12), builds it in place and opens
# it. Run it as yourself: it asks for root (sudo) only to install packages;
# without sudo it says what to run as root first.
set -euo pipefail
source "$(dirname "$0")/comum.sh"
cd "$RAIZ_PROJETO"

instalar_pacotes "${PACOTES_PROGRAMA[@]}"
# Apart from build/, which the test command fills.
construcao="${LUMIRAL_CONSTRUCAO:-$RAIZ_PROJETO/build-programa}"
# Run as root in someone else's checkout, the build still belongs to them.
trap 'devolver_ao_dono "$construcao"' EXIT
cmake -S . -B "$construcao" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$construcao" -j"$NUCLEOS" --target lumiral
devolver_ao_dono "$construcao"
trap - EXIT

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "O Lumiral Acessível foi compilado em $construcao/ui/lumiral, mas não há tela gráfica nesta sessão"
  echo "(DISPLAY e WAYLAND_DISPLAY estão vazios). Abra-o a partir de uma sessão gráfica."
  exit 1
fi
exec "$construcao/ui/lumiral"
