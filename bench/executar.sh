#!/usr/bin/env bash
# As medições, numa só rodada, cada uma medida ao lado da sua referência:
#   1. início (exec -> janela mapeada) e memória, contra o piso justo (a própria
#      janela do programa, igual pixel a pixel, e a libcurl carregada antes dela
#      como o programa a carrega, nada mais), com a mesma janela sem a libcurl,
#      uma janela vazia do wxWidgets e essa mesma janela com a libcurl ligada;
#   2. uma consulta (Enter -> dez campos do resultado preenchidos), contra o curl
#      buscando a mesma URL no mesmo serviço falso;
#   3. os atrasos da linha de execução da interface enquanto uma consulta espera um
#      serviço calado, e enquanto os barramentos ou o servidor de fala do desktop
#      nunca respondem, ou milhares de processos rodam (bench/fala_sob_falhas.sh);
#   4. o fechamento (pedido de fechar do gerenciador de janelas -> fim do processo)
#      durante uma consulta assim;
#   5. o tamanho e as DLLs importadas da construção para Windows, se ela existe;
#   6. o início da construção para Windows no Wine, contra o piso justo dela, se
#      ela o tem (scripts/construir-windows.sh --piso) e o Wine está instalado.
#
#   bash bench/executar.sh [--rodadas N] [--fechamentos N] [--exe lumiral.exe]
#                          [--antes caminho/do/lumiral] [--verificar]
#
# --verificar: uma rodada de cada item, para o CI: nenhum número é julgado
# (poucos demais para querer dizer algo), só se vê que todo item roda e os mostra.
# --antes: outra construção do programa (por exemplo, a da main antes de uma
# mudança), cujas consultas o item 2 alterna com as desta, comparando as
# primeiras, e que o item 3c mede ao lado desta.
# Não instala nada: diz quais pacotes do Debian faltam. Os itens 2 a 4 precisam
# de um namespace de rede e de montagem próprio (unshare; root, ou namespaces de
# usuário sem privilégios), porque o endereço do serviço do programa é fixo.
# Ambiente: LUMIRAL_CONSTRUCAO_DESEMPENHO, a pasta da construção (por padrão,
# build/desempenho no projeto; o item 6 guarda ali o seu prefixo do Wine);
# LUMIRAL_SAIDA, onde está a construção para Windows (como no
# scripts/construir-windows.sh; por padrão, build-windows).
set -euo pipefail
SCRIPT=$(readlink -f "${BASH_SOURCE[0]}")
source "$(dirname "$SCRIPT")/../scripts/comum.sh"

# Com o que as medições são construídas e rodam; os binutils do mingw (item 5)
# e o Wine (item 6) são opcionais.
PACOTES_DESEMPENHO=("${PACOTES_PROGRAMA[@]}" python3 libx11-dev libxtst-dev xvfb x11-utils openbox
                    curl iproute2 util-linux procps)
PACOTE_BINUTILS_WINDOWS=binutils-mingw-w64-x86-64
PACOTE_WINE=wine64
# O próprio carregador de 64 bits do Wine: o comando wine do Debian iniciaria
# um programa de 64 bits como outro processo quando o Wine de 32 bits também
# está instalado.
WINE64=/usr/lib/wine/wine64

IP_CONSULTADO=8.8.8.8
# A resposta do serviço falso: a forma do ip-api.com para uma consulta bem
# sucedida.
CORPO_RESPOSTA='{"status":"success","country":"Estados Unidos","regionName":"Virgínia","city":"Ashburn","zip":"20149","lat":39.03,"lon":-77.5,"timezone":"America/New_York","isp":"Google LLC","org":"Google Public DNS","query":"8.8.8.8"}'

_aviso() { printf '[desempenho] %s\n' "$*" >&2; }
_falha() { _aviso "ERRO: $*"; exit 1; }

# ---------------------------------------------------------------------------
# Itens 2 a 4, dentro do namespace privado que tests/bancada monta (a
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

mapfile -t faltam < <(pacotes_que_faltam "${PACOTES_DESEMPENHO[@]}")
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
cmake --build "$construcao" -j"$NUCLEOS" --target lumiral piso_justo piso_janela piso_wx piso_wx_curl sonda_janela \
  janela_cronometrada fala_gravadora servico_falso sonda_fala_hostil >/dev/null

pasta=$(mktemp -d /tmp/lumiral-desempenho-XXXXXX)
trap 'encerrar_processos; rm -rf "$pasta"' EXIT
mkdir "$pasta/programa" "$pasta/programa-linux"
cp "$construcao/ui/lumiral" "$pasta/programa/"
# Para o item 3c: o programa como um usuário do Linux o tem, sem nada ao lado.
cp "$construcao/ui/lumiral" "$pasta/programa-linux/"
cp "$construcao/tests/speech/gravadora/nvdaControllerClient64.dll" "$pasta/programa/"
# A outra construção: para o item 2, numa cópia própria ao lado da mesma
# biblioteca; para o item 3c, em outra cópia, sem nada ao lado.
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

# As mesmas condições para todos os programas: sem proxy, sem barramento de
# sessão.
unset http_proxy https_proxy HTTP_PROXY HTTPS_PROXY all_proxy ALL_PROXY no_proxy NO_PROXY DBUS_SESSION_BUS_ADDRESS

memoria=$(awk '/^MemTotal:/ { printf "%.1f GiB", $2 / 1048576 }' /proc/meminfo)
cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1)
echo "Máquina: $(nproc) núcleos, ${cpu:-CPU desconhecida}, $memoria de memória; $(uname -sr)"
echo "Debian $(cat /etc/debian_version 2>/dev/null || echo '?'); wxWidgets $(wx-config --version 2>/dev/null || echo '?');" \
  "$(curl --version | head -1 | cut -d' ' -f1-2)"
echo

# O programa como um usuário do Linux o tem: sem biblioteca de fala ao lado. O
# piso justo é o padrão; a janela vazia dá a segunda coluna de razões.
iniciar_tela_privada || _falha "o Xvfb não abriu uma tela"
"$construcao/bench/sonda_janela" inicio --rodadas "$RODADAS" --base piso_wx --meta-razao 1.05 --meta-mib 1 \
  piso_justo="$construcao/bench/piso_justo" piso_janela="$construcao/bench/piso_janela" \
  piso_wx="$construcao/bench/piso_wx" \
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
  # Onde o scripts/construir-windows.sh o constrói:
  # <saída>/<arquitetura>/ui/lumiral.exe.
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
# 6. Início no Wine: o lumiral.exe de 64 bits contra o piso justo da mesma
# construção, numa tela só deles, sem gerenciador de janelas. O servidor do Wine
# de um prefixo guardado na pasta da construção roda o tempo todo, iniciado (e
# com os serviços do prefixo levantados) antes da primeira rodada, para que só
# o início dos próprios programas seja medido.
_inicio_no_wine() {
  local exe=$1 piso=$2
  export WINEPREFIX=$construcao/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  trap 'wineserver -k 2>/dev/null || true; encerrar_processos' EXIT
  mkdir -p "$WINEPREFIX"
  # Um servidor do Wine que sobrou de uma execução interrompida é parado antes.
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

# O programa de 64 bits entre os do item 5, de preferência um cuja construção
# tenha também o piso justo, feito pela última configuração dessa construção,
# para que tenha a mesma janela.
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
