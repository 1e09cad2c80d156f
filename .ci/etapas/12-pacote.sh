#!/usr/bin/env bash
# The Linux install and its Debian package: a Release build installed with
# `cmake --install` into a staging folder (program, menu entry, icons,
# metainfo, each where the desktop looks for it), the menu entry and the
# metainfo checked by desktop-file-validate and appstreamcli, the .deb made
# by CPack with the dependencies that dpkg-shlibdeps finds, and the packaged
# program started from its menu entry's command on a private display until
# its window maps.
#
#   bash .ci/etapas/12-pacote.sh
#
# LUMIRAL_CONSTRUCAO_PACOTE: build folder (default build/pacote/); the .deb
# is left there.
set -euo pipefail
source "$(dirname "$0")/../../scripts/comum.sh"
cd "$RAIZ_PROJETO"
instalar_pacotes "${PACOTES_PROGRAMA[@]}" dpkg-dev file desktop-file-utils appstream imagemagick xvfb xdotool dbus at-spi2-core

construcao="${LUMIRAL_CONSTRUCAO_PACOTE:-$RAIZ_PROJETO/build/pacote}"
trabalho="$(mktemp -d)"
encerrar() { encerrar_processos; rm -rf "$trabalho"; }
trap encerrar EXIT

aprovadas=0; reprovadas=0
verificar() {
  local nome=$1; shift
  if "$@"; then aprovadas=$((aprovadas + 1)); echo "--- $nome: passou"
  else reprovadas=$((reprovadas + 1)); echo "--- $nome: FALHOU"; fi
}

cmake -S . -B "$construcao" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$construcao" -j"$NUCLEOS"
rm -f "$construcao"/*.deb
(cd "$construcao" && cpack -G DEB) >"$trabalho/cpack.txt" 2>&1 || { cat "$trabalho/cpack.txt"; exit 1; }
pacote="$(ls "$construcao"/*.deb)"
echo "pacote: $pacote"

DESTDIR="$trabalho/instalado" cmake --install "$construcao" --prefix /usr >/dev/null
raiz="$trabalho/instalado/usr"
entrada="$(ls "$raiz"/share/applications/*.desktop)"
id_aplicativo="$(basename "$entrada" .desktop)"

arquivos_no_lugar() {
  local faltou=0 caminho tamanho
  for caminho in bin/lumiral "share/metainfo/$id_aplicativo.metainfo.xml"; do
    [ -f "$raiz/$caminho" ] || { echo "falta $caminho"; faltou=1; }
  done
  for tamanho in 16 24 32 48 64 128 256; do
    caminho="share/icons/hicolor/${tamanho}x${tamanho}/apps/$id_aplicativo.png"
    [ -f "$raiz/$caminho" ] || { echo "falta $caminho"; faltou=1; continue; }
    identify -format '%wx%h\n' "$raiz/$caminho" 2>/dev/null | grep -qx "${tamanho}x${tamanho}" \
      || { echo "$caminho não tem ${tamanho}x${tamanho} pixels"; faltou=1; }
  done
  grep -qx "Icon=$id_aplicativo" "$entrada" || { echo "a entrada do menu não usa o ícone instalado"; faltou=1; }
  grep -qx 'Categories=Utility;Accessibility;' "$entrada" || { echo "categorias erradas na entrada do menu"; faltou=1; }
  [ "$faltou" -eq 0 ]
}
verificar "cmake --install: programa, entrada do menu, ícones e metainfo" arquivos_no_lugar
verificar "desktop-file-validate" desktop-file-validate "$entrada"
verificar "appstreamcli validate" appstreamcli validate --no-net "$raiz/share/metainfo/$id_aplicativo.metainfo.xml"

dependencias_do_pacote() {
  local depende
  depende="$(dpkg-deb -f "$pacote" Depends)"
  echo "Depends: $depende"
  # Found by dpkg-shlibdeps, with versions, and libcurl4 named too: the
  # program opens it while it runs, where the scan can't see it.
  grep -Eq '(^|, )libwxgtk3\.2-1 \(>=' <<<"$depende" && grep -Eq '(^|, )libc6 \(>=' <<<"$depende" \
    && grep -Eq '(^|, )libcurl4 \(>= 7\.85\.0\)(,|$)' <<<"$depende"
}
verificar "dependências do pacote" dependencias_do_pacote

# The packaged program, unpacked, started by its menu entry's command, in a
# world of its own (tests/isolado.sh: its own processes, display and buses).
janela_do_pacote_abre() {
  local pasta="$trabalho/desempacotado" comando
  dpkg-deb -x "$pacote" "$pasta"
  comando="$(sed -n 's/^Exec=//p' "$pasta/usr/share/applications/$id_aplicativo.desktop")"
  [ -x "$pasta/usr/bin/$comando" ] || { echo "o comando da entrada do menu ($comando) não está no pacote"; return 1; }
  bash tests/isolado.sh env PATH="$pasta/usr/bin:$PATH" bash -c '
    "$1" & pid=$!
    estado=0
    timeout 30 xdotool search --sync --onlyvisible --name "^$2\$" >/dev/null || estado=1
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    [ "$estado" -eq 0 ] || echo "a janela do programa não apareceu em 30 s"
    exit "$estado"' _ "$comando" "$(sed -n 's/^Name=//p' "$entrada")"
}
verificar "o programa do pacote abre a janela" janela_do_pacote_abre

echo "pacote: $aprovadas aprovadas, $reprovadas reprovadas"
[ "$reprovadas" -eq 0 ]
