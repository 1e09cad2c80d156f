#!/usr/bin/env bash
# Fuzzing da verificação do endereço, do tratamento da resposta e da limpeza
# do texto de fora com o libFuzzer, os três alvos ao mesmo tempo, cada um por
# um tempo limitado (LUMIRAL_FUZZ_SEGUNDOS, por padrão 60). Qualquer queda, relatório de
# sanitizador, propriedade quebrada, vazamento ou travamento reprova.
set -euo pipefail
source "$(dirname "$0")/../../scripts/comum.sh"
cd "$RAIZ_PROJETO"
# As bibliotecas de runtime do clang (fuzzer, sanitizadores) são só uma
# recomendação do clang-14.
instalar_pacotes clang-14 libclang-rt-14-dev libfuzzer-14-dev

construcao="${LUMIRAL_CONSTRUCAO_FUZZ:-$RAIZ_PROJETO/build/fuzz}"
segundos="${LUMIRAL_FUZZ_SEGUNDOS:-60}"
cmake -S tests/fuzz -B "$construcao" -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$construcao" -j"$NUCLEOS"

# Cada execução aumenta um corpus só dela na pasta da construção, semeado
# pelo do repositório, que ela só lê.
declare -A dicionario=([validar_ip]=ip [interpretar_resposta]=json [texto_de_fora]=texto)
declare -A processo=()
for alvo in validar_ip interpretar_resposta texto_de_fora; do
  trabalho="$construcao/execucao/$alvo"
  rm -rf "$trabalho"
  mkdir -p "$trabalho/corpus" "$trabalho/achados"
  "$construcao/fuzz_$alvo" -max_total_time="$segundos" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -dict="tests/fuzz/${dicionario[$alvo]}.dict" \
    -artifact_prefix="$trabalho/achados/" "$trabalho/corpus" "tests/fuzz/corpus/$alvo" \
    >"$trabalho/registro.txt" 2>&1 &
  processo[$alvo]=$!
done

aprovados=0; reprovados=0
for alvo in validar_ip interpretar_resposta texto_de_fora; do
  trabalho="$construcao/execucao/$alvo"
  if wait "${processo[$alvo]}"; then
    aprovados=$((aprovados + 1))
    echo "fuzz_$alvo: $(grep -m1 -o 'Done [0-9]* runs in [0-9]* second(s)' "$trabalho/registro.txt" || echo concluído)"
  else
    reprovados=$((reprovados + 1))
    echo "fuzz_$alvo FALHOU; entrada guardada em $trabalho/achados/:"
    grep -v '^"' "$trabalho/registro.txt" | tail -n 60
  fi
done
echo "fuzz: $aprovados aprovados, $reprovados reprovados"
[ "$reprovados" -eq 0 ]
