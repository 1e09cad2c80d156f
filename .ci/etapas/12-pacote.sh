#!/usr/bin/env bash
# O pacote Debian, construído como o README manda (dpkg-buildpackage -us -uc
# -b, com debian/), duas vezes, de duas cópias do projeto em caminhos
# diferentes: os dois .deb (e os dois -dbgsym) têm de ter os mesmos bytes. O
# programa do pacote tem todo o endurecimento que a hardening-check procura;
# o lintian o aceita sem erro nem aviso e sem tag de endurecimento nenhuma; a
# entrada do menu e a metainfo passam pelo desktop-file-validate e pelo
# appstreamcli (--pedantic); as páginas de manual (inglês e português), o
# arquivo copyright e o changelog são conferidos contra README.md, LICENSE,
# o programa e o pacote; e o programa do pacote, iniciado pelo comando da
# sua entrada do menu numa tela privada, mapeia uma janela cuja classe
# (WM_CLASS) é a StartupWMClass da entrada.
#
#   bash .ci/etapas/12-pacote.sh
#
# LUMIRAL_CONSTRUCAO_PACOTE: pasta da construção (por padrão build/pacote/);
# o .deb fica nela.
set -euo pipefail
source "$(dirname "$0")/../../scripts/comum.sh"
cd "$RAIZ_PROJETO"
instalar_pacotes "${PACOTES_PROGRAMA[@]}" "${PACOTES_PACOTE[@]}" file desktop-file-utils appstream imagemagick \
  xvfb xdotool x11-utils dbus at-spi2-core lintian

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

# As duas cópias, em caminhos de tamanhos diferentes; os pacotes ficam na
# pasta acima de cada uma, onde o dpkg-buildpackage os grava.
rm -rf "$construcao"
primeira="$construcao/a/lumiral"
segunda="$construcao/segunda-construcao/em/outro/caminho/lumiral"
construir_pacote() {
  local fonte=$1 registro
  registro="$(dirname "$fonte")/dpkg-buildpackage.txt"
  copiar_fontes "$fonte"
  (cd "$fonte" && DEB_BUILD_OPTIONS="parallel=$NUCLEOS" dpkg-buildpackage -us -uc -b) >"$registro" 2>&1 \
    || { tail -n 60 "$registro"; echo "dpkg-buildpackage falhou em $fonte (registro: $registro)"; exit 1; }
}
inicio=$SECONDS
construir_pacote "$primeira"
echo "primeira construção: $((SECONDS - inicio)) s"
inicio=$SECONDS
construir_pacote "$segunda"
echo "segunda construção: $((SECONDS - inicio)) s"
cp "$(dirname "$primeira")"/*.deb "$construcao/"
pacote="$(ls "$construcao"/lumiral_*.deb)"
simbolos="$(ls "$construcao"/lumiral-dbgsym_*.deb)"
echo "pacote: $pacote"

mesmos_bytes() {
  local deb nome falhou=0
  for deb in "$pacote" "$simbolos"; do
    nome="$(basename "$deb")"
    if cmp "$(dirname "$primeira")/$nome" "$(dirname "$segunda")/$nome"; then
      echo "$nome: os mesmos bytes ($(sha256sum <"$deb" | cut -c1-16))"
    else
      falhou=1
      diff <(dpkg-deb -c "$(dirname "$primeira")/$nome") <(dpkg-deb -c "$(dirname "$segunda")/$nome") | head -n 20
    fi
  done
  [ "$falhou" -eq 0 ]
}
verificar "duas construções do pacote, em caminhos diferentes, dão os mesmos bytes" mesmos_bytes

raiz="$trabalho/pacote/usr"
dpkg-deb -x "$pacote" "$trabalho/pacote"
entrada="$(ls "$raiz"/share/applications/*.desktop)"
id_aplicativo="$(basename "$entrada" .desktop)"
metainfo="$raiz/share/metainfo/$id_aplicativo.metainfo.xml"

# Os cinco que o hardening=+all do Debian 12 dá (a proteção de fluxo de
# controle e a contra choque de pilha ele ainda não liga; a segunda a
# hardening-check só diz "unknown", sem reprovar).
endurecido() {
  hardening-check --nocfprotection "$raiz/bin/lumiral"
}
verificar "hardening-check: PIE, pilha protegida, fortify, RELRO e BIND_NOW" endurecido

arquivos_no_lugar() {
  local faltou=0 caminho tamanho
  for caminho in bin/lumiral "share/metainfo/$id_aplicativo.metainfo.xml" share/man/man1/lumiral.1.gz \
                 share/man/pt_BR/man1/lumiral.1.gz share/doc/lumiral/copyright share/doc/lumiral/changelog.Debian.gz; do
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
verificar "o pacote: programa, entrada do menu, ícones, metainfo, páginas de manual, copyright e changelog" \
  arquivos_no_lugar
verificar "desktop-file-validate" desktop-file-validate "$entrada"
verificar "appstreamcli validate --pedantic" appstreamcli validate --pedantic --no-net "$metainfo"

# As páginas de manual nomeiam cada tecla da tabela do README.md, são lidas
# pelo man sem nenhum aviso e falam dos arquivos (nenhum) e do serviço, com
# o User-Agent que o programa manda; o arquivo copyright traz o texto de
# LICENSE; a entrada mais recente do changelog é a versão do pacote, e a da
# metainfo é a mesma, sem a revisão do Debian.
documentos_do_pacote() {
  local pasta="$trabalho/documentos" falhou=0 tecla avisos pagina agente
  mkdir -p "$pasta"
  agente="$(grep -aoE 'LumiralAcessivel/[0-9][0-9.]*' "$raiz/bin/lumiral" | head -n1)"
  [ -n "$agente" ] || { echo "o programa não traz o User-Agent"; falhou=1; }
  for pagina in man1 pt_BR/man1; do
    mkdir -p "$pasta/$pagina"
    zcat "$raiz/share/man/$pagina/lumiral.1.gz" >"$pasta/$pagina/lumiral.1"
    avisos="$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$pasta/$pagina/lumiral.1" 2>&1 >/dev/null)"
    [ -z "$avisos" ] || { echo "man ($pagina): $avisos"; falhou=1; }
    while IFS= read -r tecla; do
      grep -Fq -- "$tecla" "$pasta/$pagina/lumiral.1" || { echo "a página de manual ($pagina) não fala da tecla $tecla"; falhou=1; }
    done < <(awk '/^## Teclas/ { t = 1; next } /^## / { t = 0 } t && /^\| /' README.md | sed '1d' \
               | sed -E 's/^\| ([^|]*[^ |]) \|.*/\1/; s/ \(.*\)$//' | tr ',' '\n' | sed 's/^ *//')
    grep -Eq '^\.SH (ARQUIVOS|FILES)' "$pasta/$pagina/lumiral.1" && grep -q 'ip-api\.com' "$pasta/$pagina/lumiral.1" \
      && grep -q 'HTTP' "$pasta/$pagina/lumiral.1" && grep -Fq "User-Agent: $agente" "$pasta/$pagina/lumiral.1" \
      || { echo "a página de manual ($pagina) não diz dos arquivos, do serviço ou do User-Agent ($agente)"; falhou=1; }
  done
  grep -q '^\.SH NAME' "$pasta/man1/lumiral.1" && grep -q '^\.SH NOME' "$pasta/pt_BR/man1/lumiral.1" \
    || { echo "a página de man1 não é a inglesa, ou a de pt_BR não é a portuguesa"; falhou=1; }
  python3 - "$raiz/share/doc/lumiral/copyright" LICENSE <<'FIM' || falhou=1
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
  local versao_changelog versao_metainfo
  versao_changelog="$(zcat "$raiz/share/doc/lumiral/changelog.Debian.gz" | dpkg-parsechangelog -l - -S Version)"
  [ "$versao_changelog" = "$(dpkg-deb -f "$pacote" Version)" ] \
    || { echo "o changelog é da versão $versao_changelog, o pacote não"; falhou=1; }
  versao_metainfo="$(sed -nE 's/.*<release version="([^"]+)".*/\1/p' "$metainfo" | head -n1)"
  [ "$versao_metainfo" = "${versao_changelog%-*}" ] \
    || { echo "a metainfo diz que a versão mais nova é $versao_metainfo, o changelog $versao_changelog"; falhou=1; }
  [ "$falhou" -eq 0 ]
}
verificar "páginas de manual, copyright, changelog e versão da metainfo" documentos_do_pacote

# Todo erro e todo aviso reprovam, e qualquer tag de endurecimento também; uma
# tag que o pacote tenha motivo para carregar é sobreposta em
# debian/lumiral.lintian-overrides, com o motivo. As notas (I:) são
# mostradas, não julgadas.
lintian_aceita() {
  local saida estado=0
  saida="$(lintian --fail-on error,warning --display-info --color never "$pacote" "$simbolos" \
             2> >(grep -v 'root privileges' >&2))" || estado=$?
  [ -z "$saida" ] || echo "$saida"
  ! grep -q 'hardening-' <<<"$saida" || { echo "o lintian acusa falta de endurecimento"; estado=1; }
  [ "$estado" -eq 0 ]
}
verificar "lintian: sem erros, avisos nem tags de endurecimento" lintian_aceita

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
# tela e barramentos); a classe da janela, lida pelo xprop, é a que a entrada
# diz (StartupWMClass), para que a barra de tarefas ligue uma à outra.
janela_do_pacote_abre() {
  local comando classe
  comando="$(sed -n 's/^Exec=//p' "$entrada")"
  classe="$(sed -n 's/^StartupWMClass=//p' "$entrada")"
  [ -x "$raiz/bin/$comando" ] || { echo "o comando da entrada do menu ($comando) não está no pacote"; return 1; }
  [ -n "$classe" ] || { echo "a entrada do menu não tem StartupWMClass"; return 1; }
  bash tests/isolado.sh env PATH="$raiz/bin:$PATH" bash -c '
    "$1" & pid=$!
    estado=0
    janela="$(timeout 30 xdotool search --sync --onlyvisible --name "^$2\$" | head -n1)" || estado=1
    if [ "$estado" -ne 0 ] || [ -z "$janela" ]; then
      echo "a janela do programa não apareceu em 30 s"; estado=1
    else
      wm_class="$(xprop -id "$janela" WM_CLASS)"
      echo "$wm_class; StartupWMClass=$3"
      grep -Eq "^WM_CLASS\(STRING\) = \"[^\"]*\", \"$3\"\$" <<<"$wm_class" \
        || { echo "a classe da janela não é a StartupWMClass da entrada do menu"; estado=1; }
    fi
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    exit "$estado"' _ "$comando" "$(sed -n 's/^Name=//p' "$entrada")" "$classe"
}
verificar "o programa do pacote abre a janela, da classe da entrada do menu" janela_do_pacote_abre

echo "pacote: $aprovadas aprovadas, $reprovadas reprovadas"
[ "$reprovadas" -eq 0 ]
