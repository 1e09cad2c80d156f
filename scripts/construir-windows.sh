#!/usr/bin/env bash
# Compila para Windows, no Debian 12 com o mingw-w64, o programa
# (lumiral.exe) e monta o zip de distribuição.
#
#   scripts/construir-windows.sh [--arquitetura x86_64|i686] [--testes]
#                                [--piso] [--sem-janela] [--so-dependencias]
#                                [--so-fontes-apt]
#
# --testes compila também a suíte de testes (rode-a no Wine com o ctest);
# --piso compila também o piso justo da medição de início
# (bench/piso_justo.exe, a janela do programa sem nada por trás;
# bench/executar.sh o roda); --sem-janela compila tudo menos a janela (sem
# wxWidgets, sem zip), só para os testes da consulta e da fala;
# --so-dependencias para depois das bibliotecas e mostra os prefixos delas;
# --so-fontes-apt só acrescenta as entradas deb-src. O zip fica em
# LUMIRAL_SAIDA, a construção em LUMIRAL_SAIDA/<arquitetura>.
#
# O wxWidgets (MSW) e a libcurl (só HTTP simples) são compilados como
# bibliotecas estáticas a partir dos próprios pacotes-fonte do Debian, uma
# vez, num cache fora da árvore de trabalho (LUMIRAL_CACHE, por padrão
# /var/cache/lumiral-windows), identificadas pelas versões das fontes, pelo
# compilador e pelas opções abaixo; as execuções seguintes as reaproveitam.
# O nlohmann/json vem do pacote de cabeçalhos do Debian. O programa em si é
# compilado pelo próprio CMake do projeto, por cmake/mingw-w64-<arquitetura>.cmake.
#
# Ambiente:
#   LUMIRAL_CACHE   cache das bibliotecas compiladas
#   LUMIRAL_SAIDA   pasta da construção e do zip (por padrão: build-windows/ na árvore)
#   LUMIRAL_JOBS    tarefas em paralelo (por padrão: nproc)
#   LUMIRAL_SEM_APT=1  nunca chamar o apt-get: falhar se faltar alguma coisa
#   LUMIRAL_INSTALACAO  a marca das instalações do apt (por padrão, windows;
#                   veja scripts/remover-instalados.sh)
#   SOURCE_DATE_EPOCH  a data gravada no lumiral.exe e no zip (por padrão, a
#                   da entrada mais recente de debian/changelog)
#
# Construído duas vezes da mesma árvore, mesmo em caminhos diferentes, o
# lumiral.exe e o zip têm os mesmos bytes: a data é a do changelog, os
# caminhos das fontes e da construção ficam fora do programa, e o zip tem as
# entradas em ordem, com datas e permissões fixas.
set -euo pipefail
shopt -s inherit_errexit

RAIZ=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
ARQ=x86_64
COM_TESTES=OFF
SO_DEPENDENCIAS=0
SO_FONTES_APT=0
COM_JANELA=ON
COM_PISO=OFF
while [ $# -gt 0 ]; do
  case "$1" in
    --arquitetura) ARQ=${2:?}; shift 2 ;;
    --testes) COM_TESTES=ON; shift ;;
    --piso) COM_PISO=ON; shift ;;
    --so-dependencias) SO_DEPENDENCIAS=1; shift ;;
    --so-fontes-apt) SO_FONTES_APT=1; shift ;;
    --sem-janela) COM_JANELA=OFF; shift ;;
    -h|--help) sed -n '2,/^set -euo/{/^#/s/^# \{0,1\}//p}' "${BASH_SOURCE[0]}"; exit 0 ;;
    *) echo "opção desconhecida: $1" >&2; exit 2 ;;
  esac
done
case "$ARQ" in
  x86_64) PACOTE_GXX=g++-mingw-w64-x86-64-posix; PACOTE_GCC=gcc-mingw-w64-x86-64-posix ;;
  i686)   PACOTE_GXX=g++-mingw-w64-i686-posix;   PACOTE_GCC=gcc-mingw-w64-i686-posix ;;
  *) echo "arquitetura não suportada: $ARQ (x86_64 ou i686)" >&2; exit 2 ;;
esac
HOST=$ARQ-w64-mingw32
CACHE=${LUMIRAL_CACHE:-/var/cache/lumiral-windows}
SAIDA=${LUMIRAL_SAIDA:-$RAIZ/build-windows}
JOBS=${LUMIRAL_JOBS:-$(nproc)}

_aviso() { printf '[construir-windows] %s\n' "$*" >&2; }
_falha() { _aviso "ERRO: $*"; exit 1; }

# ---------------------------------------------------------------------------
# apt: entradas de fontes e pacotes
# ---------------------------------------------------------------------------
_ARQUIVO_DEB_SRC=/etc/apt/sources.list.d/lumiral-deb-src.sources
_APT_ATUALIZADO=0

_tem_deb_src() {
  grep -qsE '^Types:.*\bdeb-src\b' /etc/apt/sources.list.d/*.sources && return 0
  grep -qsE '^[[:space:]]*deb-src[[:space:]]' /etc/apt/sources.list /etc/apt/sources.list.d/*.list
}

# Acrescenta entradas deb-src espelhando as entradas deb do Debian; não faz
# nada quando já existe alguma entrada deb-src.
_adicionar_deb_src() {
  _tem_deb_src && return 0
  [ "$(id -u)" = 0 ] || _falha "faltam entradas deb-src no apt; rode como root uma vez"
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed -E 's/^Types:[[:space:]]*deb[[:space:]]*$/Types: deb-src/' \
      /etc/apt/sources.list.d/debian.sources > "$_ARQUIVO_DEB_SRC.tmp"
    mv "$_ARQUIVO_DEB_SRC.tmp" "$_ARQUIVO_DEB_SRC"
  elif [ -f /etc/apt/sources.list ]; then
    sed -nE 's/^[[:space:]]*deb[[:space:]]+/deb-src /p' /etc/apt/sources.list \
      > /etc/apt/sources.list.d/lumiral-deb-src.list
  else
    _falha "não encontrei as fontes do apt para acrescentar deb-src"
  fi
  _aviso "entradas deb-src acrescentadas"
}

_apt_update_uma_vez() {
  [ "$_APT_ATUALIZADO" = 1 ] && return 0
  [ "${LUMIRAL_SEM_APT:-0}" = 1 ] && _falha "apt necessário, mas LUMIRAL_SEM_APT=1"
  [ "$(id -u)" = 0 ] || _falha "apt necessário; rode como root"
  apt-get update
  _APT_ATUALIZADO=1
}

_instalado() {
  [ "$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null)" = "install ok installed" ]
}

_garantir_pacotes() {
  local faltam=() p
  for p in "$@"; do _instalado "$p" || faltam+=("$p"); done
  [ ${#faltam[@]} = 0 ] && return 0
  _aviso "instalando: ${faltam[*]}"
  _apt_update_uma_vez
  # A marca fica no histórico do apt, para que scripts/remover-instalados.sh
  # tire só o que foi instalado aqui.
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
    -o "Lumiral::Instalacao=${LUMIRAL_INSTALACAO:-windows}" "${faltam[@]}"
}

# A versão do pacote-fonte que o `apt-get source` baixaria.
_versao_fonte() {
  local uris
  uris=$(apt-get source --print-uris -qq "$1" 2>/dev/null || true)
  if ! grep -q "\.dsc'" <<<"$uris"; then
    _apt_update_uma_vez
    uris=$(apt-get source --print-uris -qq "$1")
  fi
  sed -nE "s/.* ${1//./\\.}_([^ ]+)\.dsc .*/\1/p" <<<"$uris" | head -n1
}

_versao_pacote() { dpkg-query -W -f='${Version}' "$1"; }

# ---------------------------------------------------------------------------
# cache
# ---------------------------------------------------------------------------
_chave() { sha256sum | cut -c1-16; }

# Baixa e desempacota um pacote-fonte (com os patches do Debian aplicados)
# numa pasta nova; mostra a árvore desempacotada.
_baixar_fonte() {
  local pacote=$1 versao=$2 destino=$3
  rm -rf "$destino"; mkdir -p "$destino"
  ( cd "$destino" && apt-get source -qq "$pacote=$versao" >&2 )
  find "$destino" -mindepth 1 -maxdepth 1 -type d | head -n1
}

# ---------------------------------------------------------------------------
# as bibliotecas
# ---------------------------------------------------------------------------
OPCOES_WX=(
  --with-msw --disable-shared --enable-unicode
  --without-libpng --without-libjpeg --without-libtiff --without-libxpm
  --without-zlib --without-expat --without-liblzma --without-libiconv
  --without-libmspack --without-opengl --without-sdl --without-libcurl
  --without-regex
  --disable-xrc --disable-html --disable-htmlhelp
  --disable-webview --disable-mediactrl --disable-richtext --disable-aui
  --disable-propgrid --disable-stc --disable-ribbon --disable-svg
  --disable-sound --disable-webrequest --disable-secretstore
  --disable-sockets --disable-ipc --disable-protocol --disable-url
  --disable-fs_inet --disable-dialupman --disable-debugreport
  --disable-joystick --disable-help --disable-mshtmlhelp
  --disable-printarch --disable-postscript --disable-tests
)

_construir_wx() {
  local fonte=$1 prefixo=$2
  mkdir -p "$fonte/construcao-msw"
  ( cd "$fonte/construcao-msw"
    ../configure --host="$HOST" --build="$(gcc -dumpmachine)" --prefix="$prefixo" \
      CC="$HOST-gcc-posix" CXX="$HOST-g++-posix" \
      CFLAGS="-O2" CXXFLAGS="-O2" \
      "${OPCOES_WX[@]}" > configure.log 2>&1 || { tail -n 40 configure.log >&2; exit 1; }
    make -j"$JOBS" > make.log 2>&1 || { tail -n 60 make.log >&2; exit 1; }
    make install > install.log 2>&1 || { tail -n 40 install.log >&2; exit 1; }
  )
}

OPCOES_CURL=(
  -DBUILD_SHARED_LIBS=OFF -DBUILD_CURL_EXE=OFF -DBUILD_TESTING=OFF
  -DENABLE_MANUAL=OFF -DCURL_ENABLE_EXPORT_TARGET=ON
  -DHTTP_ONLY=ON -DCURL_ENABLE_SSL=OFF -DCURL_USE_OPENSSL=OFF
  -DCURL_USE_SCHANNEL=OFF -DCURL_WINDOWS_SSPI=OFF
  -DUSE_LIBIDN2=OFF -DUSE_WIN32_IDN=OFF -DCURL_USE_LIBPSL=OFF
  -DCURL_USE_LIBSSH2=OFF -DCURL_USE_LIBSSH=OFF -DUSE_NGHTTP2=OFF
  -DCURL_ZLIB=OFF -DCURL_BROTLI=OFF -DCURL_ZSTD=OFF
  -DCURL_DISABLE_LDAP=ON -DCURL_DISABLE_LDAPS=ON -DUSE_WIN32_LDAP=OFF
  -DENABLE_UNIX_SOCKETS=OFF -DENABLE_THREADED_RESOLVER=ON -DENABLE_IPV6=ON
  -DPICKY_COMPILER=OFF
)

_construir_curl() {
  local fonte=$1 prefixo=$2
  cmake -S "$fonte" -B "$fonte/construcao-msw" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$RAIZ/cmake/mingw-w64-$ARQ.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefixo" \
    "${OPCOES_CURL[@]}" > "$fonte/cmake.log" 2>&1 || { tail -n 40 "$fonte/cmake.log" >&2; exit 1; }
  cmake --build "$fonte/construcao-msw" -j "$JOBS" > "$fonte/build.log" 2>&1 \
    || { tail -n 60 "$fonte/build.log" >&2; exit 1; }
  cmake --install "$fonte/construcao-msw" > /dev/null
}

# O nlohmann/json do Debian, só de cabeçalhos, copiado ao lado das outras
# bibliotecas para que a construção para Windows nunca ponha o /usr/include
# da máquina no seu caminho.
_instalar_json() {
  local prefixo=$1
  mkdir -p "$prefixo/include" "$prefixo/share/cmake"
  cp -a /usr/include/nlohmann "$prefixo/include/"
  cp -a /usr/share/cmake/nlohmann_json "$prefixo/share/cmake/"
}

# O GoogleTest para os testes compilados para Windows, a partir do pacote
# googletest do Debian (as fontes dele ficam em /usr/src/googletest).
_construir_googletest() {
  local prefixo=$1 trabalho=$CACHE/trabalho/$ARQ-googletest-construcao
  rm -rf "$trabalho"
  cmake -S /usr/src/googletest -B "$trabalho" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$RAIZ/cmake/mingw-w64-$ARQ.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefixo" \
    -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON > "$CACHE/trabalho/googletest-cmake.log" 2>&1 \
    || { tail -n 40 "$CACHE/trabalho/googletest-cmake.log" >&2; exit 1; }
  cmake --build "$trabalho" -j "$JOBS" > "$CACHE/trabalho/googletest-build.log" 2>&1 \
    || { tail -n 40 "$CACHE/trabalho/googletest-build.log" >&2; exit 1; }
  cmake --install "$trabalho" > /dev/null
  rm -rf "$trabalho" "$CACHE"/trabalho/googletest-*.log
}

# Os textos de licença que o lumiral.exe leva, dos mesmos pacotes-fonte do
# Debian de que ele é compilado: os arquivos de licença dos autores e o
# debian/copyright.
_licencas_wx() {
  local fonte=$1 prefixo=$2 arquivo
  for arquivo in docs/licence.txt docs/lgpl.txt debian/copyright; do
    [ -s "$fonte/$arquivo" ] || _falha "falta $arquivo em $fonte"
    install -D -m 644 "$fonte/$arquivo" "$prefixo/$arquivo"
  done
}
_licencas_curl() {
  local fonte=$1 prefixo=$2 arquivo
  for arquivo in COPYING debian/copyright; do
    [ -s "$fonte/$arquivo" ] || _falha "falta $arquivo em $fonte"
    install -D -m 644 "$fonte/$arquivo" "$prefixo/$arquivo"
  done
}

# Compila um componente no seu prefixo do cache, a não ser que ele já esteja
# lá, e mostra o prefixo. A chave cobre a versão do componente, os
# compiladores, a função que o compila com as suas opções e os arquivos dados
# depois dela (o arquivo de toolchain, nas construções com CMake). As
# entradas mais antigas do mesmo componente são apagadas.
_componente() {
  local nome=$1 pacote=$2 versao=$3 construtor=$4 chave prefixo trabalho fonte inicio antigo
  shift 4
  chave=$( { echo "$nome $pacote $versao $ARQ"
             "$HOST-g++-posix" --version | head -n1
             _versao_pacote "$PACOTE_GXX"; _versao_pacote mingw-w64-common
             cmake --version | head -n1
             declare -f "$construtor"; declare -p OPCOES_WX OPCOES_CURL
             if [ $# -gt 0 ]; then cat "$@"; fi
           } | _chave)
  prefixo=$CACHE/$ARQ/$nome-${versao//[^A-Za-z0-9.+-]/_}-$chave
  if [ -f "$prefixo/.completo" ]; then
    _aviso "$nome $versao: no cache ($prefixo)"
    echo "$prefixo"; return 0
  fi
  inicio=$SECONDS
  _aviso "$nome $versao: construindo em $prefixo"
  trabalho=$CACHE/trabalho/$ARQ-$nome
  rm -rf "$prefixo"
  if [ -n "$pacote" ]; then
    fonte=$(_baixar_fonte "$pacote" "$versao" "$trabalho")
    # O __DATE__ e o __TIME__ que a biblioteca grava (o wxWidgets grava os
    # dois) são a data da entrada mais recente do changelog do próprio
    # pacote-fonte, não a hora da construção: a mesma versão dá os mesmos
    # bytes em qualquer máquina.
    ( export SOURCE_DATE_EPOCH
      SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$fonte/debian/changelog" -S Timestamp)
      "$construtor" "$fonte" "$prefixo" )
  else
    "$construtor" "$prefixo"
  fi
  rm -rf "$trabalho"
  touch "$prefixo/.completo"
  for antigo in "$CACHE/$ARQ/$nome"-*; do
    [ "$antigo" = "$prefixo" ] || rm -rf "$antigo"
  done
  _aviso "$nome $versao: pronto em $((SECONDS - inicio)) s"
  echo "$prefixo"
}

# ---------------------------------------------------------------------------
# principal
# ---------------------------------------------------------------------------
_adicionar_deb_src
[ "$SO_FONTES_APT" = 1 ] && exit 0

PACOTES=("$PACOTE_GXX" "$PACOTE_GCC" dpkg-dev cmake ninja-build make
         nlohmann-json3-dev unicode-data python3 zip xz-utils)
[ "$COM_TESTES" = ON ] && PACOTES+=(googletest)
_garantir_pacotes "${PACOTES[@]}"

mkdir -p "$CACHE/trabalho"
# Uma execução de cada vez por cache: uma execução substitui as entradas
# mais antigas, que outra execução pode estar compilando ou usando na
# ligação.
exec {TRAVA}>"$CACHE/.trava"
flock "$TRAVA"
VERSAO_WX=$(_versao_fonte wxwidgets3.2)
VERSAO_CURL=$(_versao_fonte curl)
[ -n "$VERSAO_WX" ] && [ -n "$VERSAO_CURL" ] || _falha "não achei as fontes de wxwidgets3.2 e curl"

TOOLCHAIN=("$RAIZ/cmake/mingw-w64-$ARQ.cmake" "$RAIZ/cmake/mingw-w64-comum.cmake")
PREFIXO_CURL=$(_componente curl curl "$VERSAO_CURL" _construir_curl "${TOOLCHAIN[@]}")
PREFIXO_JSON=$(_componente nlohmann-json "" "$(_versao_pacote nlohmann-json3-dev)" _instalar_json)
PREFIXOS="$PREFIXO_CURL;$PREFIXO_JSON"
[ "$COM_PISO" = ON ] && [ "$COM_JANELA" = OFF ] && _falha "--piso precisa da janela (sem --sem-janela)"
OPCOES_PROJETO=(-DLUMIRAL_INTERFACE="$COM_JANELA" -DLUMIRAL_DESEMPENHO="$COM_PISO")
if [ "$COM_JANELA" = ON ]; then
  PREFIXO_WX=$(_componente wxwidgets wxwidgets3.2 "$VERSAO_WX" _construir_wx)
  PREFIXOS="$PREFIXO_WX;$PREFIXOS"
  OPCOES_PROJETO+=(-DwxWidgets_CONFIG_EXECUTABLE="$PREFIXO_WX/bin/wx-config")
  LICENCAS_WX=$(_componente licencas-wxwidgets wxwidgets3.2 "$VERSAO_WX" _licencas_wx)
  LICENCAS_CURL=$(_componente licencas-curl curl "$VERSAO_CURL" _licencas_curl)
fi
if [ "$COM_TESTES" = ON ]; then
  PREFIXO_GTEST=$(_componente googletest "" "$(_versao_pacote googletest)" _construir_googletest \
                  "${TOOLCHAIN[@]}")
  PREFIXOS="$PREFIXOS;$PREFIXO_GTEST"
fi

if [ "$SO_DEPENDENCIAS" = 1 ]; then
  echo "$PREFIXOS"
  exit 0
fi

CONSTRUCAO=$SAIDA/$ARQ
# O ligador do mingw-w64 grava esta data no cabeçalho do lumiral.exe.
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(dpkg-parsechangelog -l "$RAIZ/debian/changelog" -S Timestamp)}
export SOURCE_DATE_EPOCH
# As pastas das fontes e da construção, no que o compilador grava (__FILE__
# das asserções), viram "."; a da construção vem por último, porque fica
# dentro da árvore por padrão e a última que casa é a que vale.
MAPAS_CAMINHOS="-ffile-prefix-map=$RAIZ=. -ffile-prefix-map=$CONSTRUCAO=."
inicio=$SECONDS
cmake -S "$RAIZ" -B "$CONSTRUCAO" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$RAIZ/cmake/mingw-w64-$ARQ.cmake" \
  -DLUMIRAL_PREFIXOS_WINDOWS="$PREFIXOS" \
  -DCMAKE_C_FLAGS="$MAPAS_CAMINHOS" -DCMAKE_CXX_FLAGS="$MAPAS_CAMINHOS" \
  "${OPCOES_PROJETO[@]}" \
  -DCMAKE_BUILD_TYPE=Release \
  -DBUILD_TESTING="$COM_TESTES"
cmake --build "$CONSTRUCAO" -j "$JOBS"
if [ "$COM_JANELA" = OFF ]; then
  _aviso "construído sem a janela em $((SECONDS - inicio)) s: $CONSTRUCAO"
  exit 0
fi
EXE=$CONSTRUCAO/ui/lumiral.exe
# A própria construção confere o subsistema, as importações e os recursos do
# programa (ui/recursos/conferir_executavel.py).
[ -f "$EXE" ] || _falha "lumiral.exe não foi gerado"
_aviso "lumiral.exe construído em $((SECONDS - inicio)) s"

# O zip de distribuição: o programa, sem símbolos, e as notas para o usuário
# com fins de linha do Windows e uma marca de ordem de bytes, para que todo
# Bloco de Notas mostre os acentos.
VERSAO=$(sed -nE 's/^CMAKE_PROJECT_VERSION:STATIC=(.*)$/\1/p' "$CONSTRUCAO/CMakeCache.txt")
PACOTE=lumiral-$VERSAO-windows-$ARQ
rm -rf "${CONSTRUCAO:?}/$PACOTE" "$SAIDA/$PACOTE.zip"
mkdir -p "$CONSTRUCAO/$PACOTE"
"$HOST-strip" -o "$CONSTRUCAO/$PACOTE/lumiral.exe" "$EXE"
# As notas nomeiam a biblioteca de 64 bits; uma construção de 32 bits precisa
# da de 32 bits.
TROCA_BITS=()
[ "$ARQ" = i686 ] && TROCA_BITS=(-e 's/nvdaControllerClient64\.dll/nvdaControllerClient.dll/g' -e 's/64 bits/32 bits/g')
# Textos para o Windows: uma marca de ordem de bytes e fins de linha do
# Windows.
_texto_windows() { printf '\xEF\xBB\xBF'; sed "$@" -e 's/\r*$/\r/'; }
_texto_windows "${TROCA_BITS[@]}" "$RAIZ/ui/recursos/LEIA-ME.txt" > "$CONSTRUCAO/$PACOTE/LEIA-ME.txt"

# As licenças: a do próprio programa e as de tudo o que está ligado dentro
# do lumiral.exe, um arquivo para cada em LICENCAS/, dos pacotes do Debian
# que a construção usou (o runtime do mingw-w64 traz a winpthreads, cuja
# licença também pede o seu aviso; as bibliotecas de runtime do GCC não
# pedem nenhum).
PACOTE_MINGW=$(dpkg-query -S "/usr/$HOST/lib/libwinpthread.a" | cut -d: -f1)
# _licenca ARQUIVO TÍTULO [TEXTO...]: um arquivo de LICENCAS/, o título, e
# depois cada texto sob a sua origem.
_licenca() {
  local arquivo=$1 titulo=$2 texto
  shift 2
  {
    printf '%s\n%s\n\n' "$titulo" "$(sed 's/./=/g' <<<"$titulo")"
    printf 'O lumiral.exe leva dentro dele, compilado estaticamente, código deste componente.\n'
    for texto in "$@"; do
      printf '\n\n---- %s ----\n\n' "${texto#*=}"
      cat "${texto%%=*}"
    done
  } | _texto_windows > "$CONSTRUCAO/$PACOTE/LICENCAS/$arquivo"
}
mkdir -p "$CONSTRUCAO/$PACOTE/LICENCAS"
_texto_windows "$RAIZ/LICENSE" > "$CONSTRUCAO/$PACOTE/LICENCAS/Lumiral-Acessivel.txt"
_licenca wxWidgets.txt "wxWidgets $VERSAO_WX (pacote-fonte wxwidgets3.2 do Debian)" \
  "$LICENCAS_WX/docs/licence.txt=docs/licence.txt" "$LICENCAS_WX/docs/lgpl.txt=docs/lgpl.txt" \
  "$LICENCAS_WX/debian/copyright=debian/copyright"
_licenca libcurl.txt "libcurl $VERSAO_CURL (pacote-fonte curl do Debian)" \
  "$LICENCAS_CURL/COPYING=COPYING" "$LICENCAS_CURL/debian/copyright=debian/copyright"
_licenca nlohmann-json.txt "nlohmann/json $(_versao_pacote nlohmann-json3-dev) (pacote nlohmann-json3-dev do Debian)" \
  "/usr/share/doc/nlohmann-json3-dev/copyright=/usr/share/doc/nlohmann-json3-dev/copyright"
_licenca mingw-w64.txt "mingw-w64 $(_versao_pacote "$PACOTE_MINGW") (pacote $PACOTE_MINGW do Debian)" \
  "/usr/share/doc/$PACOTE_MINGW/copyright=/usr/share/doc/$PACOTE_MINGW/copyright"
# Só os arquivos (as pastas saem dos caminhos deles), em ordem, não na do
# sistema de arquivos, cada um com a data do changelog e permissões fixas, sem
# os atributos extras do Unix; o zip grava a hora local, por isso em UTC.
find "$CONSTRUCAO/$PACOTE" -type f -exec touch -d "@$SOURCE_DATE_EPOCH" {} +
chmod -R u=rwX,go=rX "$CONSTRUCAO/$PACOTE"
( cd "$CONSTRUCAO" && find "$PACOTE" -type f | LC_ALL=C sort | TZ=UTC zip -q -X -@ "$SAIDA/$PACOTE.zip" )
python3 "$RAIZ/ui/recursos/conferir_zip.py" "$SAIDA/$PACOTE.zip" --licenca "$RAIZ/LICENSE" --data "$SOURCE_DATE_EPOCH" \
  || _falha "o zip não está completo"
_aviso "pacote: $SAIDA/$PACOTE.zip"
