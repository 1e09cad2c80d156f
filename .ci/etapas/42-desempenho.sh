#!/usr/bin/env bash
# As medições rodam, uma vez: cada item de bench/executar.sh por uma rodada
# (--verificar), compilados sem os testes. Nada é julgado pelos números, só
# que cada item roda e os mostra; um item pulado é um pulo da etapa, e sob
# CI=true uma reprovação. Os itens 5 e 6 medem a construção para Windows de
# 40-windows.sh (a de 64 bits traz o piso justo do início). A execução só vê
# os seus próprios processos, tela e barramentos (tests/isolado.sh).
#
#   bash .ci/etapas/42-desempenho.sh
#
# LUMIRAL_CONSTRUCAO_DESEMPENHO: pasta da construção (por padrão
# build/desempenho/); LUMIRAL_CONSTRUCAO_WINDOWS: a construção para Windows
# (por padrão build/windows/).
set -euo pipefail
source "$(dirname "$0")/../../scripts/comum.sh"
cd "$RAIZ_PROJETO"
instalar_pacotes "${PACOTES_PROGRAMA[@]}" python3 libx11-dev libxtst-dev xvfb x11-utils openbox curl iproute2 \
  util-linux procps binutils-mingw-w64-x86-64 wine64

registro="$(mktemp)"
trap 'rm -f "$registro"' EXIT
estado=0
LUMIRAL_SAIDA="${LUMIRAL_CONSTRUCAO_WINDOWS:-$RAIZ_PROJETO/build/windows}" \
  bash tests/isolado.sh bash bench/executar.sh --verificar 2>&1 | tee "$registro" || estado=${PIPESTATUS[0]}
itens="$(grep -cE '^[0-9]+[a-z]?\. ' "$registro" || true)"
pulados="$(grep -E '^ *([0-9]+[a-z]?\. .*)?pulado' "$registro" || true)"
if [ "$estado" -ne 0 ]; then
  echo "desempenho: reprovado (estado $estado), $itens itens"
  exit 1
elif [ -n "$pulados" ]; then
  echo "desempenho: $itens itens, com pulos: $(tr '\n' ' ' <<<"$pulados")"
  exit 77
fi
echo "desempenho: $itens itens rodaram uma vez, nenhum pulado"
