#!/usr/bin/env bash
# Instala o que o programa precisa (Debian 12), compila-o no lugar e o abre.
# Rode-o como você mesmo: ele só pede root (sudo) para instalar pacotes; sem
# sudo, diz o que rodar antes como root.
set -euo pipefail
# As instalações daqui levam a marca "programa" (scripts/remover-instalados.sh).
export LUMIRAL_INSTALACAO=programa
source "$(dirname "$0")/comum.sh"
cd "$RAIZ_PROJETO"

instalar_pacotes "${PACOTES_PROGRAMA[@]}"
# Separada de build/, que o comando de testes preenche.
construcao="${LUMIRAL_CONSTRUCAO:-$RAIZ_PROJETO/build-programa}"
# Rodado como root na cópia do projeto de outra pessoa, a construção continua
# sendo dela.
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
