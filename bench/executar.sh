#!/usr/bin/env bash
# The benchmarks, in one run, each measured side by side with its reference:
#   1. start-up (exec -> window mapped) and memory, against the fair floor
#      (the program's own window and nothing behind it, pixel for pixel the
#      same), with a bare wxWidgets frame and that frame with libcurl beside;
#   2. a lookup (Enter -> ten result fields filled), against curl fetching
#      the same URL from the same fake service;
#   3. the UI thread's delays while a lookup waits on a silent service, and
#      while the desktop's buses or speech server never answer, or thousands
#      of processes run (bench/fala_sob_falhas.sh);
#   4. closing (window manager's close -> process exit) during such a lookup;
#   5. the Windows build's size and imported DLLs, when that build exists;
#   6. the Windows build's start-up under Wine against its own fair floor,
#      when that build has it (scripts/construir-windows.sh --piso) and Wine
#      is installed.
#
#   bash bench/executar.sh [--rodadas N] [--fechamentos N] [--exe lumiral.exe]
#                          [--antes path/to/lumiral] [--verificar]
#
# --verificar: one round of every item, for the CI: nothing is judged by its
# figures (too few to mean anything), only that every item runs and prints
# them.
#
# --antes: another build of the program (say, main's before a change), whose
# lookups item 2 alternates with this one's and compares the first one with,
# and which item 3c measures beside this one.
#
# Installs nothing: it says which Debian packages are missing. Items 2 to 4
# need a private network and mount namespace (unshare; root, or unprivileged
# user namespaces), since the program's service address is fixed.
# Environment: LUMIRAL_CONSTRUCAO_DESEMPENHO, the build folder (default
# build/desempenho in the project; item 6 keeps its Wine prefix there);
# LUMIRAL_SAIDA, where the Windows build is (as for
# scripts/construir-windows.sh; default build-windows).
set -euo pipefail
SCRIPT=$(readlink -f "${BASH_SOURCE[0]}")
source "$(dirname "$SCRIPT")/../scripts/comum.sh"

# What the benchmarks build and run with; the mingw binutils (item 5) and
# Wine (item 6) are optional.
PACOTES_DESEMPENHO=("${PACOTES_PROGRAMA[@]}" python3 libx11-dev libxtst-dev xvfb x11-utils openbox
                    curl iproute2 util-linux procps)
PACOTE_BINUTILS_WINDOWS=binutils-mingw-w64-x86-64
PACOTE_WINE=wine64
# Wine's 64-bit loader itself: Debian's wine command would start a 64-bit
# program as another process once the 32-bit Wine is installed too.
WINE64=/usr/lib/wine/wine64

IP_CONSULTADO=8.8.8.8
# The fake service's answer: ip-api.com's form for a successful lookup.
CORPO_RESPOSTA='{"status":"success","country":"Estados Unidos","regionName":"Virgínia","city":"Ashburn","zip":"20149","lat":39.03,"lon":-77.5,"timezone":"America/New_York","isp":"Google LLC","org":"Google Public DNS","query":"8.8.8.8"}'

_aviso() { printf '[desempenho] %s\n' "$*" >&2; }
_falha() { _aviso "ERRO: $*"; exit 1; }

# ---------------------------------------------------------------------------
# Itens 2 a 4, dentro do namespace privado que tests/bancada.py monta (a
# loopback ligada, o nome do serviço em 127.0.0.1): o serviço falso na porta
# 80 e uma tela própria.
_no_espaco_isolado() {
  local pasta=$LUMIRAL_DESEMPENHO_PASTA construcao=$LUMIRAL_DESEMPENHO_CONSTRUCAO
  local sonda=$construcao/bench/sonda_janela programa=$pasta/programa/lumiral fala=$pasta/falas.txt
  # Global, para o trap.
  falso_pid=""
  trap '[ -n "$falso_pid" ] && kill "$falso_pid" 2>/dev/null; encerrar_processos' EXIT
  iniciar_tela_privada || _falha "o Xvfb não abriu uma tela"

  _iniciar_falso() {
    : >"$pasta/falso.saida"
    "$construcao/tests/servico_falso/servico_falso" --porta 80 --endereco 127.0.0.1 "$@" >"$pasta/falso.saida" &
    falso_pid=$!
    local _
    for _ in $(seq 200); do grep -q '^pronto 80$' "$pasta/falso.saida" && return 0; sleep 0.05; done
    _falha "o serviço falso não ficou pronto na porta 80"
  }
  _parar_falso() { kill "$falso_pid"; wait "$falso_pid" || true; falso_pid=""; }

  local comparar=()
  [ -z "$COMPARAR_ANTES" ] || comparar=(--comparar "$COMPARAR_ANTES")
  _iniciar_falso --corpo-arquivo "$pasta/corpo.json"
  "$sonda" consulta --programa "$programa" --fala "$fala" --corpo "$pasta/corpo.json" --ip "$IP_CONSULTADO" \
    --rodadas "$RODADAS" --rotulo "na hora" "${comparar[@]}"
  _parar_falso
  echo
  _iniciar_falso --corpo-arquivo "$pasta/corpo.json" --atraso-ms 200
  "$sonda" consulta --programa "$programa" --fala "$fala" --corpo "$pasta/corpo.json" --ip "$IP_CONSULTADO" \
    --rodadas "$RODADAS" --rotulo "após 200 ms" "${comparar[@]}"
  _parar_falso
  echo

  _iniciar_falso --nunca-responder
  "$construcao/bench/janela_cronometrada" "$IP_CONSULTADO"
  echo
  "$sonda" resposta --programa "$programa" --fala "$fala" --ip "$IP_CONSULTADO"
  echo
  local linux=(lumiral="$pasta/programa-linux/lumiral")
  [ -z "$COMPARAR_ANTES" ] || linux+=(antes="$pasta/antes-linux/lumiral")
  bash "$(dirname "$SCRIPT")/fala_sob_falhas.sh" "$construcao" "${linux[@]}"
  echo
  iniciar_openbox || _falha "o openbox não ficou pronto"
  "$sonda" fechamento --programa "$programa" --fala "$fala" --ip "$IP_CONSULTADO" --rodadas "$FECHAMENTOS"
  _parar_falso
}

if [ "${1:-}" = --no-espaco-isolado ]; then
  _no_espaco_isolado
  exit 0
fi

# ---------------------------------------------------------------------------
RODADAS=10
FECHAMENTOS=20
EXE_WINDOWS=""
ANTES=""
VERIFICAR=0
while [ $# -gt 0 ]; do
  case "$1" in
    --rodadas) RODADAS=${2:?}; shift 2 ;;
    --fechamentos) FECHAMENTOS=${2:?}; shift 2 ;;
    --exe) EXE_WINDOWS=${2:?}; shift 2 ;;
    --antes) ANTES=$(readlink -f "${2:?}"); shift 2 ;;
    --verificar) VERIFICAR=1; shift ;;
    -h|--help) sed -n '2,31p' "$SCRIPT"; exit 0 ;;
    *) _falha "opção desconhecida: $1" ;;
  esac
done
if [ "$VERIFICAR" -eq 1 ]; then
  RODADAS=1 FECHAMENTOS=1
  echo "Verificação: uma rodada de cada item; nenhum número é julgado."
else
  [ "$RODADAS" -ge 10 ] || _falha "--rodadas: ao menos 10"
fi
[ -z "$ANTES" ] || [ -x "$ANTES" ] || _falha "--antes: $ANTES não é um executável"
export RODADAS FECHAMENTOS

faltam=()
for pacote in "${PACOTES_DESEMPENHO[@]}"; do
  dpkg-query -W -f='${Status}' "$pacote" 2>/dev/null | grep -q 'install ok installed' || faltam+=("$pacote")
done
if [ ${#faltam[@]} -gt 0 ]; then
  _aviso "faltam pacotes do Debian: ${faltam[*]}"
  _aviso "instale-os com: sudo apt-get install ${faltam[*]}"
  exit 1
fi

cd "$RAIZ_PROJETO"
construcao=${LUMIRAL_CONSTRUCAO_DESEMPENHO:-$RAIZ_PROJETO/build/desempenho}
_aviso "compilando em $construcao (Release)"
cmake -S . -B "$construcao" -DCMAKE_BUILD_TYPE=Release -DLUMIRAL_DESEMPENHO=ON -DBUILD_TESTING=OFF \
  -DLUMIRAL_SANITIZADORES= >/dev/null
cmake --build "$construcao" -j"$NUCLEOS" --target lumiral piso_justo piso_wx piso_wx_curl sonda_janela \
  janela_cronometrada fala_gravadora servico_falso sonda_fala_hostil >/dev/null

pasta=$(mktemp -d /tmp/lumiral-desempenho-XXXXXX)
trap 'encerrar_processos; rm -rf "$pasta"' EXIT
mkdir "$pasta/programa" "$pasta/programa-linux"
cp "$construcao/ui/lumiral" "$pasta/programa/"
# For item 3c: the program as a Linux user has it, nothing beside it.
cp "$construcao/ui/lumiral" "$pasta/programa-linux/"
cp "$construcao/tests/speech/gravadora/nvdaControllerClient64.dll" "$pasta/programa/"
# For item 2: the other build, in a copy of its own beside the same library.
COMPARAR_ANTES=""
if [ -n "$ANTES" ]; then
  mkdir "$pasta/antes" "$pasta/antes-linux"
  cp "$ANTES" "$pasta/antes/lumiral"
  cp "$ANTES" "$pasta/antes-linux/lumiral"
  cp "$construcao/tests/speech/gravadora/nvdaControllerClient64.dll" "$pasta/antes/"
  COMPARAR_ANTES="antes=$pasta/antes/lumiral"
fi
export COMPARAR_ANTES
printf '%s' "$CORPO_RESPOSTA" >"$pasta/corpo.json"

# The same conditions for every program: no proxy, no session bus.
unset http_proxy https_proxy HTTP_PROXY HTTPS_PROXY all_proxy ALL_PROXY no_proxy NO_PROXY DBUS_SESSION_BUS_ADDRESS

memoria=$(awk '/^MemTotal:/ { printf "%.1f GiB", $2 / 1048576 }' /proc/meminfo)
cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1)
echo "Máquina: $(nproc) núcleos, ${cpu:-CPU desconhecida}, $memoria de memória; $(uname -sr)"
echo "Debian $(cat /etc/debian_version 2>/dev/null || echo '?'); wxWidgets $(wx-config --version 2>/dev/null || echo '?');" \
  "$(curl --version | head -1 | cut -d' ' -f1-2)"
echo

# The program as a Linux user has it: no speech library beside it. The fair
# floor is the yardstick; the bare frame gives the second column of ratios.
iniciar_tela_privada || _falha "o Xvfb não abriu uma tela"
"$construcao/bench/sonda_janela" inicio --rodadas "$RODADAS" --base piso_wx --meta-razao 1.05 --meta-mib 1 \
  piso_justo="$construcao/bench/piso_justo" piso_wx="$construcao/bench/piso_wx" \
  piso_wx_curl="$construcao/bench/piso_wx_curl" lumiral="$construcao/ui/lumiral"
encerrar_processos
echo

falhas=0 estado=0
LUMIRAL_DESEMPENHO_PASTA=$pasta LUMIRAL_DESEMPENHO_CONSTRUCAO=$construcao \
  /usr/bin/python3 "$BANCADA_PY" --rede -- bash "$SCRIPT" --no-espaco-isolado || estado=$?
case $estado in
  0) ;;
  "$SEM_BANCADA") echo "2. a 4. pulados: não foi possível criar um namespace de rede e de montagem (unshare) aqui" ;;
  *) falhas=1; _aviso "as medições 2 a 4 falharam" ;;
esac
echo

echo "5. Tamanho da compilação para Windows"
if [ -n "$EXE_WINDOWS" ]; then
  executaveis=("$EXE_WINDOWS")
else
  # Where scripts/construir-windows.sh builds it: <output>/<arch>/ui/lumiral.exe.
  mapfile -t executaveis < <(find "${LUMIRAL_SAIDA:-$RAIZ_PROJETO/build-windows}" "$RAIZ_PROJETO"/build* \
    -path '*/ui/lumiral.exe' -type f 2>/dev/null | sort -u)
fi
if [ ${#executaveis[@]} -eq 0 ]; then
  echo "  pulado: nenhum lumiral.exe (scripts/construir-windows.sh o gera em build-windows/; ou use --exe)"
elif ! command -v x86_64-w64-mingw32-objdump >/dev/null; then
  echo "  pulado: falta o pacote do Debian $PACOTE_BINUTILS_WINDOWS (objdump e strip para Windows)"
else
  for exe in "${executaveis[@]}"; do
    formato=$(x86_64-w64-mingw32-objdump -f "$exe" | sed -n 's/.*file format //p')
    despido="$pasta/despido.exe"
    x86_64-w64-mingw32-strip -o "$despido" "$exe"
    tamanho=$(stat -c %s "$exe") sem_simbolos=$(stat -c %s "$despido")
    echo "  ${exe#"$RAIZ_PROJETO"/} ($formato): $tamanho bytes; sem símbolos (strip) $sem_simbolos bytes," \
      "$(awk -v b="$sem_simbolos" 'BEGIN { printf "%.2f MiB", b / 1048576 }')"
    echo "  DLLs importadas:"
    x86_64-w64-mingw32-objdump -p "$exe" | awk '/DLL Name:/ { print "    " $3 }'
  done
fi
echo

# ---------------------------------------------------------------------------
# 6. Start-up under Wine: the 64-bit lumiral.exe against the fair floor of
# the same build, on a display of their own without a window manager. The
# Wine server of a prefix kept in the build folder runs throughout, started
# (and the prefix's services brought up) before the first round, so that
# only the programs' own start is measured.
_inicio_no_wine() {
  local exe=$1 piso=$2
  export WINEPREFIX=$construcao/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  trap 'wineserver -k 2>/dev/null || true; encerrar_processos' EXIT
  mkdir -p "$WINEPREFIX"
  # One left over from an interrupted run is stopped first.
  wineserver -k 2>/dev/null || true
  wineserver -w
  wineserver -p </dev/null >/dev/null 2>&1
  iniciar_tela_privada || _falha "o Xvfb não abriu uma tela"
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    _aviso "criando o prefixo do Wine em $WINEPREFIX (só desta vez)"
    "$WINE64" wineboot -i </dev/null >/dev/null 2>&1 || _falha "wineboot -i falhou"
  fi
  "$WINE64" wineboot </dev/null >/dev/null 2>&1 || true
  "$construcao/bench/sonda_janela" inicio --rodadas "$RODADAS" --aquecimento 2 --carregador "$WINE64" \
    --meta-razao 0 --meta-mib 0 --titulo "6. Início no Wine (compilação para Windows)" \
    piso_justo="$piso" lumiral="$exe"
}

# The 64-bit program among those of item 5, preferring one whose build has
# the fair floor too, made by that build's last configuration so that it has
# the same window.
exe64="" construcao_windows="" piso=""
_tem_piso() { [ -f "$1/bench/piso_justo.exe" ] && grep -qs '^LUMIRAL_DESEMPENHO:BOOL=ON$' "$1/CMakeCache.txt"; }
for exe in "${executaveis[@]}"; do
  if ! command -v x86_64-w64-mingw32-objdump >/dev/null ||
     x86_64-w64-mingw32-objdump -f "$exe" | grep -q 'pei-x86-64'; then
    [ -z "$exe64" ] || _tem_piso "$(dirname "$(dirname "$exe")")" || continue
    exe64=$exe
    construcao_windows=$(dirname "$(dirname "$exe")")
    piso=$construcao_windows/bench/piso_justo.exe
    _tem_piso "$construcao_windows" && break
  fi
done
if [ -z "$exe64" ]; then
  echo "6. Início no Wine: pulado, nenhum lumiral.exe de 64 bits (scripts/construir-windows.sh --piso; ou use --exe)"
elif [ ! -x "$WINE64" ]; then
  echo "6. Início no Wine: pulado, falta o pacote do Debian $PACOTE_WINE ($WINE64)"
elif ! _tem_piso "$construcao_windows"; then
  echo "6. Início no Wine: pulado, ${construcao_windows#"$RAIZ_PROJETO"/} não tem o piso justo da mesma" \
    "compilação (construa-a com scripts/construir-windows.sh --piso)"
else
  ( _inicio_no_wine "$exe64" "$piso" ) || { falhas=1; _aviso "a medição 6 falhou"; }
fi
exit "$falhas"
