#!/usr/bin/env bash
# A verificação do próprio executor, antes de qualquer construção: verde tem
# de querer dizer que tudo rodou. Pequenos projetos do CTest e etapas
# substitutas, feitos aqui, passam pelos mesmos scripts que a suíte:
# - scripts/ctest-completo.sh: um teste pulado reprova sob CI=true e, fora
#   dele, só é listado; um teste que morre sem dizer nada roda mais uma vez
#   só com --reexecutar-mudos, e é nomeado; um teste em que o LeakSanitizer
#   quebrou sem relatório nenhum roda mais uma vez só com
#   --reexecutar-lsan-quebrado, e é nomeado, mas não se um sanitizador
#   relatou algo de verdade; qualquer outra falha com saída, ou um tempo
#   esgotado, nunca roda de novo;
# - scripts/testar.sh: uma etapa pulada reprova sob CI=true, a não ser que a
#   sua última linha diga por que ela não se aplica nesta máquina.
set -euo pipefail
source "$(dirname "$0")/../../scripts/comum.sh"
cd "$RAIZ_PROJETO"

trabalho="$(mktemp -d)"
trap 'rm -rf "$trabalho"' EXIT

# Um projeto do CTest com linhas de teste "NOME|COMANDO DO SHELL"; um comando
# que sai com 77 é um pulo.
projeto() {
  local nome=$1 linha teste comando
  shift
  mkdir -p "$trabalho/$nome"
  {
    echo "cmake_minimum_required(VERSION 3.20)"
    echo "project($nome NONE)"
    echo "enable_testing()"
    for linha in "$@"; do
      teste="${linha%%|*}" comando="${linha#*|}"
      echo "add_test(NAME $teste COMMAND sh -c [==[$comando]==])"
      echo "set_tests_properties($teste PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 5)"
    done
  } >"$trabalho/$nome/CMakeLists.txt"
  cmake -S "$trabalho/$nome" -B "$trabalho/$nome/b" >/dev/null
}

aprovadas=0; reprovadas=0
# verificar DESCRIÇÃO ESTADO_ESPERADO TEXTO_ESPERADO_NA_ÚLTIMA_LINHA COMANDO...
verificar() {
  local descricao=$1 esperado=$2 texto=$3 estado=0 ultima
  shift 3
  "$@" >"$trabalho/saida.txt" 2>&1 || estado=$?
  ultima="$(grep -v '^[[:space:]]*$' "$trabalho/saida.txt" | tail -n 1 || true)"
  if [ "$estado" -eq "$esperado" ] && [[ "$ultima" == *"$texto"* ]]; then
    aprovadas=$((aprovadas + 1)); echo "--- $descricao: passou ($ultima)"
  else
    reprovadas=$((reprovadas + 1))
    echo "--- $descricao: FALHOU (estado $estado, esperado $esperado; última linha: $ultima)"
    tail -n 30 "$trabalho/saida.txt"
  fi
}

marca="$trabalho/marcas"
mkdir -p "$marca"
projeto limpo "passa|echo ok"
projeto com_pulo "passa|echo ok" "pula|echo sem condições; exit 77"
projeto mudo_uma_vez "passa|echo ok" \
  "mudo|[ -e $marca/mudo ] && echo ok || { touch $marca/mudo; exit 1; }"
projeto falha_com_saida "falha|echo x >>$marca/falha; echo quebrou; exit 1"
projeto mudo_sempre "mudo|exit 1"
projeto esgotado "lento|sleep 30"
lsan_quebrado="echo '==9==LeakSanitizer has encountered a fatal error.'; exit 1"
projeto lsan_uma_vez "passa|echo ok" \
  "lsan|[ -e $marca/lsan ] && echo ok || { touch $marca/lsan; $lsan_quebrado; }"
projeto lsan_com_vazamento \
  "vaza|echo x >>$marca/vaza; echo '==9==ERROR: LeakSanitizer: detected memory leaks'; $lsan_quebrado"

verificar "tudo passou, sob CI" 0 "0 reprovados, 0 pulados" \
  env CI=true bash scripts/ctest-completo.sh --test-dir "$trabalho/limpo/b"
verificar "um teste pulado, sob CI" 1 "pulados: pula" \
  env CI=true bash scripts/ctest-completo.sh --test-dir "$trabalho/com_pulo/b"
verificar "um teste pulado, fora do CI" 0 "pulados: pula" \
  env -u CI bash scripts/ctest-completo.sh --test-dir "$trabalho/com_pulo/b"
verificar "morto ao iniciar, sem reexecução" 1 "reprovados: mudo" \
  env CI=true bash scripts/ctest-completo.sh --test-dir "$trabalho/mudo_uma_vez/b"
rm -f "$marca/mudo"
verificar "morto ao iniciar, reexecutado uma vez e nomeado" 0 "reexecutados: mudo (passou na segunda)" \
  env CI=true bash scripts/ctest-completo.sh --reexecutar-mudos --test-dir "$trabalho/mudo_uma_vez/b"
verificar "morto ao iniciar duas vezes" 1 "mudo (falhou de novo)" \
  env CI=true bash scripts/ctest-completo.sh --reexecutar-mudos --test-dir "$trabalho/mudo_sempre/b"
verificar "falha com saída, não reexecutada" 1 "0 pulados; reprovados: falha" \
  env CI=true bash scripts/ctest-completo.sh --reexecutar-mudos --test-dir "$trabalho/falha_com_saida/b"
verificar "falha com saída rodou uma vez só" 0 "1" wc -l "$marca/falha"
verificar "tempo esgotado, não reexecutado" 1 "0 pulados; reprovados: lento" \
  env CI=true bash scripts/ctest-completo.sh --reexecutar-mudos --test-dir "$trabalho/esgotado/b"
verificar "LeakSanitizer quebrado, sem reexecução" 1 "reprovados: lsan" \
  env CI=true bash scripts/ctest-completo.sh --reexecutar-mudos --test-dir "$trabalho/lsan_uma_vez/b"
rm -f "$marca/lsan"
verificar "LeakSanitizer quebrado, reexecutado uma vez e nomeado" 0 "reexecutados: lsan (passou na segunda)" \
  env CI=true bash scripts/ctest-completo.sh --reexecutar-lsan-quebrado --test-dir "$trabalho/lsan_uma_vez/b"
verificar "vazamento relatado, não reexecutado" 1 "0 pulados; reprovados: vaza" \
  env CI=true bash scripts/ctest-completo.sh --reexecutar-lsan-quebrado --test-dir "$trabalho/lsan_com_vazamento/b"
verificar "vazamento relatado rodou uma vez só" 0 "1" wc -l "$marca/vaza"

# Etapas substitutas para o executor.
etapas() {
  local pasta="$trabalho/etapas-$1" linha
  shift
  mkdir -p "$pasta"
  for linha in "$@"; do
    printf '%s\n' "${linha#*|}" >"$pasta/${linha%%|*}.sh"
  done
  echo "$pasta"
}
passa="echo tudo certo"
pula="echo sem condições; exit 77"
nao_se_aplica="echo 'não se aplica nesta máquina: não há tal coisa aqui'; exit 77"
verificar "etapa pulada, sob CI" 1 "1 passed, 1 failed" \
  env CI=true LUMIRAL_ETAPAS="$(etapas pulada "10-passa|$passa" "20-pula|$pula")" bash scripts/testar.sh
verificar "etapa pulada, fora do CI" 0 "1 passed, 0 failed" \
  env -u CI LUMIRAL_ETAPAS="$(etapas pulada "10-passa|$passa" "20-pula|$pula")" bash scripts/testar.sh
verificar "etapa que diz por que não se aplica, sob CI" 0 "1 passed, 0 failed" \
  env CI=true LUMIRAL_ETAPAS="$(etapas nao-se-aplica "10-passa|$passa" "20-nao|$nao_se_aplica")" \
  bash scripts/testar.sh
verificar "etapa reprovada" 1 "1 passed, 1 failed" \
  env CI=true LUMIRAL_ETAPAS="$(etapas reprovada "10-passa|$passa" "20-falha|exit 1")" bash scripts/testar.sh

# O instalador de pacotes diante de um apt-get de mentira que anota cada
# chamada (as listas presas por outro apt na primeira vez, ou uma falha de
# outro tipo): nada instalado chama o apt; faltando um pacote, cada chamada
# espera pela trava do dpkg, e o update espera pelo outro apt, mas não
# insiste numa falha qualquer.
mkdir -p "$trabalho/apt"
cat >"$trabalho/apt/apt-get" <<'APT'
#!/bin/sh
echo "$*" >>"$APT_ANOTADO"
case "$*" in *update*)
  if [ "$APT_FALHA" = trava ] && [ ! -e "$APT_ANOTADO.preso" ]; then
    : >"$APT_ANOTADO.preso"
    echo "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 1 (apt-get)" >&2
    exit 100
  fi
  if [ "$APT_FALHA" = outra ]; then echo "E: The repository is not signed." >&2; exit 100; fi ;;
esac
APT
chmod +x "$trabalho/apt/apt-get"
instalar() {
  local falha=$1 anotado="$trabalho/apt/$1.txt"
  shift
  env PATH="$trabalho/apt:$PATH" APT_ANOTADO="$anotado" APT_FALHA="$falha" \
    bash -c 'source scripts/comum.sh; estado=0; instalar_pacotes "$@" || estado=$?
             echo "apt-get chamado $(cat "$APT_ANOTADO" 2>/dev/null | wc -l) vezes: $(paste -sd "|" "$APT_ANOTADO" 2>/dev/null) ($estado)"' \
    instalar "$@"
}
espera="-o DPkg::Lock::Timeout=$ESPERA_APT_S"
verificar "pacotes instalados, sem apt" 0 "apt-get chamado 0 vezes:  (0)" instalar nenhuma bash coreutils
verificar "pacote faltando, listas presas por outro apt" 0 \
  "apt-get chamado 3 vezes: $espera update -qq|$espera update -qq|$espera install -y --no-install-recommends $(opcao_marca_instalacao) lumiral-nao-ha (0)" \
  instalar trava bash lumiral-nao-ha
verificar "pacote faltando, update falha por outro motivo" 0 "apt-get chamado 1 vezes: $espera update -qq (1)" \
  instalar outra lumiral-nao-ha

echo "executor: $aprovadas aprovadas, $reprovadas reprovadas"
[ "$reprovadas" -eq 0 ]
