#!/usr/bin/env bash
# A instalação no Linux e o seu pacote Debian: uma construção Release
# instalada com `cmake --install` numa pasta de preparo (o programa, a
# entrada do menu, os ícones, a metainfo, cada um onde o desktop o procura),
# a entrada do menu e a metainfo conferidas pelo desktop-file-validate e pelo
# appstreamcli, a página de manual, o arquivo copyright e o changelog
# conferidos contra LICENSE, README.md e o pacote, o .deb feito pelo CPack
# com as dependências que o dpkg-shlibdeps encontra e aceito pelo lintian
# (sem erro nem aviso), e o programa do pacote iniciado pelo comando da sua
# entrada do menu numa tela privada, até a janela dele ser mapeada.
#
#   bash .ci/etapas/12-pacote.sh
#
# LUMIRAL_CONSTRUCAO_PACOTE: pasta da construção (por padrão build/pacote/);
# o .deb fica nela.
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

# A página de manual nomeia cada tecla da tabela do README.md, é lida pelo
# man sem nenhum aviso e fala dos arquivos (nenhum) e do serviço; o arquivo
# copyright traz o texto de LICENSE; a entrada mais recente do changelog é a
# versão do pacote.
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

# Todo erro e todo aviso reprovam; uma tag que o pacote tenha motivo para
# carregar é sobreposta no próprio pacote, com o motivo, em
# usr/share/lintian/overrides/lumiral (hoje não há nenhuma). As notas (I:)
# são mostradas, não julgadas.
lintian_aceita() {
  lintian --fail-on error,warning --display-info --color never "$pacote" 2> >(grep -v 'root privileges' >&2)
}
verificar "lintian: sem erros nem avisos" lintian_aceita

dependencias_do_pacote() {
  local depende
  depende="$(dpkg-deb -f "$pacote" Depends)"
  echo "Depends: $depende"
  # Encontradas pelo dpkg-shlibdeps, com versões, e a libcurl4 nomeada
  # também: o programa a abre enquanto roda, onde a varredura não a vê.
  grep -Eq '(^|, )libwxgtk3\.2-1 \(>=' <<<"$depende" && grep -Eq '(^|, )libc6 \(>=' <<<"$depende" \
    && grep -Eq '(^|, )libcurl4 \(>= 7\.85\.0\)(,|$)' <<<"$depende"
}
verificar "dependências do pacote" dependencias_do_pacote

# O programa do pacote, desempacotado, iniciado pelo comando da sua entrada
# do menu, num mundo só dele (tests/isolado.sh: os seus próprios processos,
# tela e barramentos).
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
