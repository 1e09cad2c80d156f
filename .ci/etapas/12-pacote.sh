#!/usr/bin/env bash
# The Linux install and its Debian package: a Release build installed with
# `cmake --install` into a staging folder (program, menu entry, icons,
# metainfo, each where the desktop looks for it), the menu entry and the
# metainfo checked by desktop-file-validate and appstreamcli, the manual
# page, copyright file and changelog checked against LICENSE, README.md and
# the package, the .deb made by CPack with the dependencies that
# dpkg-shlibdeps finds and accepted by lintian (no error, no warning), and
# the packaged program started from its menu entry's command on a private
# display until its window maps.
#
#   bash .ci/etapas/12-pacote.sh
#
# LUMIRAL_CONSTRUCAO_PACOTE: build folder (default build/pacote/); the .deb
# is left there.
set -euo pipefail
source "$(dirname "$0")/../../scripts/comum.sh"
cd "$RAIZ_PROJETO"
instalar_pacotes "${PACOTES_PROGRAMA[@]}" dpkg-dev file desktop-file-utils appstream imagemagick xvfb xdotool dbus at-spi2-core \
  lintian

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
  for caminho in bin/lumiral "share/metainfo/$id_aplicativo.metainfo.xml" share/man/man1/lumiral.1.gz \
                 share/doc/lumiral/copyright share/doc/lumiral/changelog.gz; do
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
verificar "cmake --install: programa, entrada do menu, ícones, metainfo, página de manual, copyright e changelog" arquivos_no_lugar
verificar "desktop-file-validate" desktop-file-validate "$entrada"
verificar "appstreamcli validate" appstreamcli validate --no-net "$raiz/share/metainfo/$id_aplicativo.metainfo.xml"

# The manual page names every key of README.md's table, reads without a
# warning from man, and tells of no files and of the service; the copyright
# file carries LICENSE's text; the changelog's latest entry is the
# package's version.
documentos_do_pacote() {
  local pasta="$trabalho/documentos" falhou=0 tecla avisos
  mkdir -p "$pasta"
  dpkg-deb -x "$pacote" "$pasta"
  zcat "$pasta/usr/share/man/man1/lumiral.1.gz" >"$pasta/lumiral.1"
  avisos="$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$pasta/lumiral.1" 2>&1 >/dev/null)"
  [ -z "$avisos" ] || { echo "man: $avisos"; falhou=1; }
  while IFS= read -r tecla; do
    grep -Fq -- "$tecla" "$pasta/lumiral.1" || { echo "a página de manual não fala da tecla $tecla"; falhou=1; }
  done < <(awk '/^## Teclas/ { t = 1; next } /^## / { t = 0 } t && /^\| /' README.md | sed '1d' \
             | sed -E 's/^\| ([^|]*[^ |]) \|.*/\1/; s/ \(.*\)$//' | tr ',' '\n' | sed 's/^ *//')
  grep -q '^\.SH ARQUIVOS' "$pasta/lumiral.1" && grep -q 'ip-api\.com' "$pasta/lumiral.1" \
    && grep -q 'HTTP' "$pasta/lumiral.1" || { echo "a página de manual não diz dos arquivos ou do serviço"; falhou=1; }
  python3 - "$pasta/usr/share/doc/lumiral/copyright" LICENSE <<'FIM' || falhou=1
import re, sys
copyright, licenca = (open(caminho, encoding="utf-8").read() for caminho in sys.argv[1:])
paragrafos = [p for p in copyright.split("\n\n") if p.strip()]
if not paragrafos[0].startswith("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"):
    sys.exit("copyright: não é o formato legível por máquina")
texto = next((p for p in paragrafos if p.startswith("License: Expat\n")), None)
if texto is None:
    sys.exit("copyright: sem o parágrafo do texto da licença")
texto = "\n".join("" if linha == " ." else linha[1:] for linha in texto.split("\n")[1:])
if texto.strip() not in licenca or len(texto) < 900:
    sys.exit("copyright: o texto da licença não é o de LICENSE")
titular = re.search(r"^Copyright \(c\) (.+)$", licenca, re.M).group(1)
if not re.search(r"^Files: \*\nCopyright: " + re.escape(titular) + r"\nLicense: Expat$", copyright, re.M):
    sys.exit("copyright: os arquivos do projeto não estão sob a licença de LICENSE")
FIM
  local versao_changelog
  versao_changelog="$(zcat "$pasta/usr/share/doc/lumiral/changelog.gz" | dpkg-parsechangelog -l - -S Version)"
  [ "$versao_changelog" = "$(dpkg-deb -f "$pacote" Version)" ] \
    || { echo "o changelog é da versão $versao_changelog, o pacote não"; falhou=1; }
  [ "$falhou" -eq 0 ]
}
verificar "página de manual, copyright e changelog" documentos_do_pacote

# Every error and warning fails; a tag that the package has reason to carry
# is overridden in the package itself, with the reason, in
# usr/share/lintian/overrides/lumiral (there is none today). The notes
# (I:) are shown, not judged.
lintian_aceita() {
  lintian --fail-on error,warning --display-info --color never "$pacote" 2> >(grep -v 'root privileges' >&2)
}
verificar "lintian: sem erros nem avisos" lintian_aceita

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
