#!/usr/bin/env bash
# Runs ctest and says plainly what did not run. Green means that every test
# ran and passed: under CI (CI=true) a test that skipped (SKIP_RETURN_CODE,
# GTEST_SKIP) or did not run fails the run like a failing test; elsewhere it
# is listed, and the run passes.
#
#   scripts/ctest-completo.sh [--reexecutar-mudos] OPCOES_DO_CTEST...
#
# --reexecutar-mudos: a test that failed without writing anything at all (a
# program that died as it started: under Wine this happens now and then
# while many start side by side) is run once more; any other failure fails
# at once. Each test run again is named in the closing line, passed or not,
# so that a flake is seen.
#
# The last line is the run's summary: "ctest: ..." (what passed, what was run
# again, what skipped).
set -euo pipefail

reexecutar=0
if [ "${1:-}" = --reexecutar-mudos ]; then
  reexecutar=1
  shift
fi
sob_ci=0
[ "${CI:-}" = true ] && sob_ci=1

trabalho="$(mktemp -d)"
trap 'rm -rf "$trabalho"' EXIT

# One line per test of a JUnit report and ctest's console output: situation,
# then name (passou | pulou | mudo: failed with no output at all, not by its
# time limit | falhou: any other failure, a program that couldn't be found
# among them).
_situacoes() {
  /usr/bin/python3 - "$1" "$2" <<'EOF'
import re
import sys
import xml.etree.ElementTree as ET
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
    else:
        situacao = "falhou"
    print(situacao, nome, sep="\t")
EOF
}

# Escapes a test's name for ctest's -R (a CMake regular expression).
_exato() { printf '%s' "$1" | sed 's/[][\\.^$*+?(){}|]/\\&/g'; }

estado=0
ctest "$@" --output-junit "$trabalho/primeira.xml" 2>&1 | tee "$trabalho/primeira.txt" || estado=${PIPESTATUS[0]}
[ -s "$trabalho/primeira.xml" ] || { echo "ctest: não deixou relatório (estado $estado)"; exit 1; }
_situacoes "$trabalho/primeira.xml" "$trabalho/primeira.txt" >"$trabalho/situacoes.txt"

mapfile -t pulados < <(awk -F'\t' '$1 == "pulou" { print $2 }' "$trabalho/situacoes.txt")
mapfile -t falhos < <(awk -F'\t' '$1 == "falhou" { print $2 }' "$trabalho/situacoes.txt")
mapfile -t mudos < <(awk -F'\t' '$1 == "mudo" { print $2 }' "$trabalho/situacoes.txt")
total="$(wc -l <"$trabalho/situacoes.txt")"

reexecutados=()
if [ "$reexecutar" -eq 1 ] && [ ${#mudos[@]} -gt 0 ]; then
  padrao=""
  for nome in "${mudos[@]}"; do padrao+="${padrao:+|}$(_exato "$nome")"; done
  echo "=== de novo, uma vez (morreram ao iniciar, sem saída): ${mudos[*]}"
  ctest "$@" -R "^($padrao)\$" --output-junit "$trabalho/segunda.xml" 2>&1 | tee "$trabalho/segunda.txt" || true
  declare -A segunda=()
  if [ -s "$trabalho/segunda.xml" ]; then
    while IFS=$'\t' read -r situacao nome; do
      segunda[$nome]=$situacao
    done < <(_situacoes "$trabalho/segunda.xml" "$trabalho/segunda.txt")
  fi
  for nome in "${mudos[@]}"; do
    case "${segunda[$nome]:-}" in
      passou) reexecutados+=("$nome (passou na segunda)") ;;
      pulou) reexecutados+=("$nome (pulou na segunda)"); pulados+=("$nome") ;;
      *) reexecutados+=("$nome (falhou de novo)"); falhos+=("$nome") ;;
    esac
  done
else
  falhos+=("${mudos[@]}")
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
# ctest's own verdict covers what no report shows (a test that could not
# even be started is "Not Run" and failed).
[ "$estado" -eq 0 ] || [ ${#reexecutados[@]} -gt 0 ] || exit 1
exit 0
