#!/usr/bin/env bash
# Compila e roda a suíte de testes inteira: cada etapa de .ci/etapas, em
# ordem. Instala os pacotes do Debian de que uma etapa precisa quando eles
# faltam. Os testes rodam numa tela X e numa sessão D-Bus só deles (nunca na
# tela, na área de transferência ou na sessão do usuário), e o que eles
# constroem na cópia do projeto pertence ao dono da cópia quando o comando
# roda com sudo.
set -euo pipefail
source "$(dirname "$0")/comum.sh"
cd "$RAIZ_PROJETO"

if [ "$(id -u)" -ne 0 ]; then
  echo "Os testes precisam de root (instalam pacotes e criam namespaces de rede e de montagem)." >&2
  echo "Rode: sudo bash scripts/testar.sh   (ou, como root: bash scripts/testar.sh)" >&2
  exit 1
fi

instalar_pacotes "${PACOTES_PROGRAMA[@]}" "${PACOTES_TESTES[@]}"

# Cada etapa que mostra janelas inicia a sua própria tela e o seu barramento
# de sessão.
#
# Uma etapa que sai com 77 não rodou. Sob o CI (CI=true), isso reprova a
# execução, a não ser que a última linha da etapa diga por que ela não se
# aplica nesta máquina ("não se aplica nesta máquina: ..."); fora dele, ela é
# listada. LUMIRAL_ETAPAS: a pasta das etapas (a verificação do próprio
# executor usa outra).
pasta_etapas="${LUMIRAL_ETAPAS:-.ci/etapas}"
registro="$(mktemp)"
trap 'rm -f "$registro"; devolver_ao_dono "$RAIZ_PROJETO/build" "$RAIZ_PROJETO/build-windows"' EXIT
aprovadas=0; reprovadas=0; reprovadas_nomes=(); puladas_nomes=(); nao_se_aplicam=()
for etapa in "$pasta_etapas"/*.sh; do
  nome="$(basename "$etapa")"
  echo "=== $nome ==="
  inicio=$SECONDS
  estado=0
  bash "$etapa" 2>&1 | tee "$registro" || estado=${PIPESTATUS[0]}
  tempo=$((SECONDS - inicio))
  ultima="$(grep -v '^[[:space:]]*$' "$registro" | tail -n 1 || true)"
  motivo=""
  case "$ultima" in "não se aplica nesta máquina: "*) motivo="${ultima#não se aplica nesta máquina: }" ;; esac
  if [ "$estado" -eq 0 ]; then
    aprovadas=$((aprovadas + 1))
    echo "--- $nome: aprovada em $tempo s"
  elif [ "$estado" -eq 77 ] && [ -n "$motivo" ]; then
    nao_se_aplicam+=("$nome ($motivo)")
    echo "--- $nome: não se aplica nesta máquina ($motivo), em $tempo s"
  elif [ "$estado" -eq 77 ] && [ "${CI:-}" != true ]; then
    puladas_nomes+=("$nome")
    echo "--- $nome: PULADA em $tempo s"
  else
    reprovadas=$((reprovadas + 1)); reprovadas_nomes+=("$nome")
    if [ "$estado" -eq 77 ]; then
      echo "--- $nome: REPROVADA em $tempo s (pulada, e sob CI=true uma etapa pulada reprova)"
    else
      echo "--- $nome: REPROVADA em $tempo s"
    fi
  fi
done
echo
[ "$reprovadas" -eq 0 ] || echo "Reprovadas: ${reprovadas_nomes[*]}"
[ ${#puladas_nomes[@]} -eq 0 ] || echo "Puladas: ${puladas_nomes[*]}"
[ ${#nao_se_aplicam[@]} -eq 0 ] || echo "Não se aplicam nesta máquina: ${nao_se_aplicam[*]}"
echo "etapas: $aprovadas aprovadas, $reprovadas reprovadas, ${#puladas_nomes[@]} puladas, ${#nao_se_aplicam[@]} não se aplicam"
# O CI lê o veredito da execução numa linha final da forma
# "N passed, M failed"; esta é para ele, nessa forma.
echo "etapas: $aprovadas passed, $reprovadas failed"
[ "$reprovadas" -eq 0 ]
