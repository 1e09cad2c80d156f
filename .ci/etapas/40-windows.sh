#!/usr/bin/env bash
# The Windows program: cross-built with mingw-w64 by scripts/construir-windows.sh
# (wxWidgets and libcurl from Debian's sources, cached in LUMIRAL_CACHE), then
# its tests under Wine on a display of this stage's own: the lookup tests
# against the fake service, the speech bridge on real DLLs of both bitnesses,
# and the real lumiral.exe in a window, read through MSAA. Both bitnesses are
# built whole, each with its release zip, and the 32-bit program's tests run
# the same way under Wine's 32-bit side. Under CI=true a skipped test fails.
#
#   bash .ci/etapas/40-windows.sh
#
# LUMIRAL_CONSTRUCAO_WINDOWS: build folder (default build/windows/).
set -euo pipefail
source "$(dirname "$0")/../../scripts/comum.sh"
cd "$RAIZ_PROJETO"

PACOTES_WINDOWS=(
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix
  g++-mingw-w64-i686-posix gcc-mingw-w64-i686-posix
  dpkg-dev cmake ninja-build make nlohmann-json3-dev googletest python3 zip xz-utils
  wine wine64 wine32:i386 xvfb openbox xdotool wmctrl x11-utils imagemagick iproute2 util-linux mount
)
# The deb-src entries and the i386 architecture (for Wine's 32-bit side)
# first; the package lists are fetched again only when one of them is new
# or something is missing, and then once for all.
bash scripts/construir-windows.sh --so-fontes-apt
listas_antigas=0
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  dpkg --add-architecture i386
  listas_antigas=1
fi
apt-get source --print-uris -qq wxwidgets3.2 curl 2>/dev/null | grep -q "\.dsc'" || listas_antigas=1
[ "$listas_antigas" -eq 0 ] || atualizar_listas_apt
instalar_pacotes "${PACOTES_WINDOWS[@]}"

# Wine names files by the locale's character set: without a UTF-8 locale
# (LANG unset, as on a fresh system) a folder named "ação" is not created.
if [ "$(locale charmap 2>/dev/null)" != UTF-8 ]; then
  export LC_ALL=C.UTF-8
fi

saida="${LUMIRAL_CONSTRUCAO_WINDOWS:-$RAIZ_PROJETO/build/windows}"
inicio=$SECONDS
# The 64-bit build carries the start-up benchmark's fair floor too, which
# 42-bancada.sh measures under Wine.
LUMIRAL_SAIDA="$saida" LUMIRAL_SEM_APT=1 bash scripts/construir-windows.sh --testes --piso
LUMIRAL_SAIDA="$saida" LUMIRAL_SEM_APT=1 bash scripts/construir-windows.sh --arquitetura i686 --testes
echo "construção para Windows: $((SECONDS - inicio)) s"
versao="$(sed -nE 's/^CMAKE_PROJECT_VERSION:STATIC=(.*)$/\1/p' "$saida/x86_64/CMakeCache.txt")"
for arquitetura in x86_64 i686; do
  zip="$saida/lumiral-$versao-windows-$arquitetura.zip"
  /usr/bin/python3 -m zipfile -l "$zip" | grep -q "^lumiral-$versao-windows-$arquitetura/lumiral.exe " \
    || { echo "o zip de $arquitetura não tem o programa: $zip"; exit 1; }
  echo "zip de $arquitetura: $zip ($(stat -c %s "$zip") bytes)"
done

# Wine's own prefix for this build, without the installers of its .NET and
# HTML engines (they would open dialogs); one persistent server for all,
# stopped on the way out: only this prefix's server, never another's.
export WINEPREFIX="$saida/prefixo-wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
encerrar() {
  wineserver -k 2>/dev/null || true
  encerrar_processos
}
trap encerrar EXIT

# A display of this stage's own (and no session bus), with a window manager: Wine
# waits on every window it closes when there is none.
iniciar_tela_privada
unset DBUS_SESSION_BUS_ADDRESS
iniciar_openbox

mkdir -p "$WINEPREFIX"
wineserver -p
wine wineboot -i >/dev/null 2>&1

# Under Wine a test program now and then dies as it starts (no output at
# all) while many start side by side: such a test, and only such a one, is
# run once more, and named in the summary; any other failure fails at once.
falhas=0
resumos=()
for arquitetura in x86_64 i686; do
  echo "=== testes do Windows, $arquitetura ==="
  estado=0
  bash scripts/ctest-completo.sh --reexecutar-mudos --test-dir "$saida/$arquitetura" --output-on-failure \
    -j"$NUCLEOS" --timeout 600 2>&1 | tee "$saida/ctest-$arquitetura.txt" || estado=${PIPESTATUS[0]}
  [ "$estado" -eq 0 ] || falhas=$((falhas + 1))
  resumos+=("$arquitetura: $(grep '^ctest: ' "$saida/ctest-$arquitetura.txt" | tail -n 1)")
  # Each window test's own Wine prefix takes about a gigabyte: they go once
  # the tests have run (the next run makes them again).
  rm -rf "$saida/$arquitetura"/tests/windows/prefixo-wine-*
done
echo "windows: ${resumos[0]} | ${resumos[1]}"
[ "$falhas" -eq 0 ]
