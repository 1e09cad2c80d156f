#!/usr/bin/env bash
# Roda o ctest e diz com todas as letras o que não rodou. Verde quer dizer
# que todo teste rodou e passou: sob o CI (CI=true), um teste que pulou
# (SKIP_RETURN_CODE, GTEST_SKIP) ou que não rodou reprova a execução como um
# teste que falha; fora dele, é listado, e a execução passa.
#
#   scripts/ctest-completo.sh [--reexecutar-mudos] [--reexecutar-lsan-quebrado]
#                             OPCOES_DO_CTEST...
#
# --reexecutar-mudos: um teste que falhou sem escrever absolutamente nada (um
# programa que morreu ao iniciar: no Wine, isso acontece de vez em quando
# quando muitos começam lado a lado) roda mais uma vez.
# --reexecutar-lsan-quebrado: um teste cuja saída mostra o LeakSanitizer
# quebrado antes de procurar vazamentos, sem relatório de sanitizador nenhum
# (tests/relatorio_sanitizador.py diz o que é cada um), roda mais uma vez.
# Qualquer outra falha reprova na hora. Cada teste rodado de novo é nomeado
# na linha final, tenha passado ou não, para que uma instabilidade fique à
# vista.
#
# A última linha é o resumo da execução: "ctest: ..." (o que passou, o que
# rodou de novo, o que pulou).
set -euo pipefail

# As situações de falha que rodam mais uma vez.
declare -A reexecutar=()
while :; do
  case "${1:-}" in
    --reexecutar-mudos) reexecutar[mudo]="morreram ao iniciar, sem saída" ;;
    --reexecutar-lsan-quebrado) reexecutar[lsan]="o LeakSanitizer quebrou antes de procurar vazamentos" ;;
    *) break ;;
  esac
  shift
done
sob_ci=0
[ "${CI:-}" = true ] && sob_ci=1

_PASTA_TESTES="$(cd "$(dirname "${BASH_SOURCE[0]}")/../tests" && pwd)"
trabalho="$(mktemp -d)"
trap 'rm -rf "$trabalho"' EXIT

# Uma linha por teste de um relatório JUnit e da saída do ctest no console: a
# situação, depois o nome (passou | pulou | mudo: falhou sem saída nenhuma, e
# não pelo seu limite de tempo | lsan: falhou com o LeakSanitizer quebrado e
# nenhum relatório de sanitizador, e não pelo limite de tempo | falhou:
# qualquer outra falha, entre elas um programa que não foi encontrado).
_situacoes() {
  /usr/bin/python3 - "$1" "$2" "$_PASTA_TESTES" <<'EOF'
import re
import sys
import xml.etree.ElementTree as ET
sys.path.insert(0, sys.argv[3])
from relatorio_sanitizador import lsan_quebrado
with open(sys.argv[2], encoding="utf-8", errors="replace") as console:
    esgotados = set(re.findall(r"Test +#[0-9]+: (\S+) \.*\*\*\*Timeout", console.read()))
for caso in ET.parse(sys.argv[1]).getroot().iter("testcase"):
    nome = caso.get("name")
    pulo = caso.find("skipped")
    saida = (caso.findtext("system-out") or "").strip()
    if caso.get("status") == "run":
        situacao = "passou"
    elif pulo is not None and (pulo.get("message") or "").startswith("SKIP_"):
        situacao = "pulou"
    elif caso.get("status") == "fail" and not saida and nome not in esgotados:
        situacao = "mudo"
    elif caso.get("status") == "fail" and lsan_quebrado(saida) and nome not in esgotados:
        situacao = "lsan"
    else:
        situacao = "falhou"
    print(situacao, nome, sep="\t")
EOF
}

# Protege o nome de um teste para o -R do ctest (uma expressão regular do
# CMake).
_exato() { printf '%s' "$1" | sed 's/[][\\.^$*+?(){}|]/\\&/g'; }

estado=0
ctest "$@" --output-junit "$trabalho/primeira.xml" 2>&1 | tee "$trabalho/primeira.txt" || estado=${PIPESTATUS[0]}
[ -s "$trabalho/primeira.xml" ] || { echo "ctest: não deixou relatório (estado $estado)"; exit 1; }
_situacoes "$trabalho/primeira.xml" "$trabalho/primeira.txt" >"$trabalho/situacoes.txt"

mapfile -t pulados < <(awk -F'\t' '$1 == "pulou" { print $2 }' "$trabalho/situacoes.txt")
mapfile -t falhos < <(awk -F'\t' '$1 == "falhou" { print $2 }' "$trabalho/situacoes.txt")

# Os que falharam numa situação que roda de novo, e por quê; os das outras
# situações de falha reprovam.
declare -A motivos=()
while IFS=$'\t' read -r situacao nome; do
  case "$situacao" in
    mudo | lsan)
      if [ -n "${reexecutar[$situacao]:-}" ]; then motivos[$nome]=${reexecutar[$situacao]}; else falhos+=("$nome"); fi ;;
  esac
done <"$trabalho/situacoes.txt"
total="$(wc -l <"$trabalho/situacoes.txt")"

reexecutados=()
if [ ${#motivos[@]} -gt 0 ]; then
  padrao=""
  for nome in "${!motivos[@]}"; do
    padrao+="${padrao:+|}$(_exato "$nome")"
    echo "=== de novo, uma vez ($nome: ${motivos[$nome]})"
  done
  ctest "$@" -R "^($padrao)\$" --output-junit "$trabalho/segunda.xml" 2>&1 | tee "$trabalho/segunda.txt" || true
  declare -A segunda=()
  if [ -s "$trabalho/segunda.xml" ]; then
    while IFS=$'\t' read -r situacao nome; do
      segunda[$nome]=$situacao
    done < <(_situacoes "$trabalho/segunda.xml" "$trabalho/segunda.txt")
  fi
  for nome in "${!motivos[@]}"; do
    case "${segunda[$nome]:-}" in
      passou) reexecutados+=("$nome (passou na segunda)") ;;
      pulou) reexecutados+=("$nome (pulou na segunda)"); pulados+=("$nome") ;;
      *) reexecutados+=("$nome (falhou de novo)"); falhos+=("$nome") ;;
    esac
  done
fi

resumo="ctest: $total testes, ${#falhos[@]} reprovados, ${#pulados[@]} pulados"
[ ${#reexecutados[@]} -eq 0 ] || resumo+="; reexecutados: $(IFS=,; echo "${reexecutados[*]}" | sed 's/,/, /g')"
[ ${#pulados[@]} -eq 0 ] || resumo+="; pulados: $(IFS=,; echo "${pulados[*]}" | sed 's/,/, /g')"
[ ${#falhos[@]} -eq 0 ] || resumo+="; reprovados: $(IFS=,; echo "${falhos[*]}" | sed 's/,/, /g')"
if [ ${#pulados[@]} -gt 0 ] && [ "$sob_ci" -eq 1 ]; then
  resumo+=" (sob CI=true um teste pulado reprova)"
fi
echo "$resumo"
[ ${#falhos[@]} -eq 0 ] || exit 1
[ ${#pulados[@]} -eq 0 ] || [ "$sob_ci" -eq 0 ] || exit 1
# O veredito do próprio ctest cobre o que nenhum relatório mostra (um teste
# que nem pôde ser iniciado fica "Not Run" e falhou).
[ "$estado" -eq 0 ] || [ ${#reexecutados[@]} -gt 0 ] || exit 1
exit 0
