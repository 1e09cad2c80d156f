#!/usr/bin/env bash
# O programa para Windows: compilado com o mingw-w64 por
# scripts/construir-windows.sh (o wxWidgets e a libcurl a partir das fontes
# do Debian, guardados em LUMIRAL_CACHE) e os seus testes no Wine, numa tela
# só desta etapa: os testes da consulta diante do serviço falso, a ponte de
# fala com DLLs de verdade das duas arquiteturas e o lumiral.exe de verdade
# numa janela, lido por MSAA. As duas arquiteturas são construídas inteiras,
# cada uma com o seu zip, e os testes do programa de 32 bits rodam do mesmo
# jeito, no lado de 32 bits do Wine; o programa de 64 bits, construído uma
# segunda vez de uma cópia em outro caminho, tem os mesmos bytes, e o zip
# dele também. Sob CI=true, um teste pulado reprova.
#
#   bash .ci/etapas/40-windows.sh
#
# LUMIRAL_CONSTRUCAO_WINDOWS: pasta da construção (por padrão build/windows/).
set -euo pipefail
source "$(dirname "$0")/../../scripts/comum.sh"
cd "$RAIZ_PROJETO"

PACOTES_WINDOWS=(
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix
  g++-mingw-w64-i686-posix gcc-mingw-w64-i686-posix
  dpkg-dev cmake ninja-build make nlohmann-json3-dev unicode-data googletest python3 zip xz-utils
  wine wine64 wine32:i386 xvfb openbox xdotool wmctrl x11-utils imagemagick iproute2 util-linux mount
)
# Primeiro as entradas deb-src e a arquitetura i386 (para o lado de 32 bits
# do Wine); as listas de pacotes só são baixadas de novo quando uma delas é
# nova ou falta alguma coisa, e então uma vez só para tudo.
bash scripts/construir-windows.sh --so-fontes-apt
listas_antigas=0
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  dpkg --add-architecture i386
  listas_antigas=1
fi
apt-get source --print-uris -qq wxwidgets3.2 curl 2>/dev/null | grep -q "\.dsc'" || listas_antigas=1
[ "$listas_antigas" -eq 0 ] || atualizar_listas_apt
instalar_pacotes "${PACOTES_WINDOWS[@]}"

# O Wine nomeia os arquivos pelo conjunto de caracteres do locale: sem um
# locale UTF-8 (LANG vazio, como num sistema novo), uma pasta chamada "ação"
# não é criada.
if [ "$(locale charmap 2>/dev/null)" != UTF-8 ]; then
  export LC_ALL=C.UTF-8
fi

saida="${LUMIRAL_CONSTRUCAO_WINDOWS:-$RAIZ_PROJETO/build/windows}"
inicio=$SECONDS
# A construção de 64 bits traz também o piso justo da medição de início, que
# 42-desempenho.sh mede no Wine.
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

# O programa de 64 bits construído de novo, só ele (as bibliotecas vêm do
# cache), de uma cópia do projeto num caminho de outro tamanho e numa pasta de
# construção em outro lugar: o lumiral.exe e o zip têm de ter os mesmos bytes
# da primeira construção.
inicio=$SECONDS
outra="$saida/segunda-construcao"
rm -rf "$outra"
copiar_fontes "$outra/em/outro/caminho/lumiral"
LUMIRAL_SAIDA="$outra/saida" LUMIRAL_SEM_APT=1 bash "$outra/em/outro/caminho/lumiral/scripts/construir-windows.sh" \
  >"$outra/construcao.txt" 2>&1 || { tail -n 40 "$outra/construcao.txt"; echo "a segunda construção falhou"; exit 1; }
for arquivo in x86_64/ui/lumiral.exe "lumiral-$versao-windows-x86_64.zip"; do
  cmp "$saida/$arquivo" "$outra/saida/$arquivo" \
    || { echo "construído duas vezes, $arquivo não tem os mesmos bytes"; exit 1; }
  echo "$arquivo: os mesmos bytes nas duas construções ($(sha256sum <"$saida/$arquivo" | cut -c1-16))"
done
rm -rf "$outra"
echo "segunda construção para Windows, comparada: $((SECONDS - inicio)) s"

# Um prefixo do Wine só desta construção, sem os instaladores dos motores
# .NET e HTML dele (abririam caixas de diálogo); um servidor persistente para
# tudo, parado na saída: só o servidor deste prefixo, nunca o de outro.
export WINEPREFIX="$saida/prefixo-wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
encerrar() {
  wineserver -k 2>/dev/null || true
  encerrar_processos
}
trap encerrar EXIT

# Uma tela só desta etapa (e nenhum barramento de sessão), com um gerenciador
# de janelas: sem ele, o Wine espera por cada janela que fecha.
iniciar_tela_privada
unset DBUS_SESSION_BUS_ADDRESS
iniciar_openbox

mkdir -p "$WINEPREFIX"
wineserver -p
wine wineboot -i >/dev/null 2>&1

# No Wine, um programa de teste às vezes morre ao iniciar (sem saída
# nenhuma) quando muitos começam lado a lado: um teste assim, e só um teste
# assim, roda mais uma vez e é nomeado no resumo; qualquer outra falha
# reprova na hora.
falhas=0
resumos=()
for arquitetura in x86_64 i686; do
  echo "=== testes do Windows, $arquitetura ==="
  estado=0
  bash scripts/ctest-completo.sh --reexecutar-mudos --test-dir "$saida/$arquitetura" --output-on-failure \
    -j"$NUCLEOS" --timeout 600 2>&1 | tee "$saida/ctest-$arquitetura.txt" || estado=${PIPESTATUS[0]}
  [ "$estado" -eq 0 ] || falhas=$((falhas + 1))
  resumos+=("$arquitetura: $(grep '^ctest: ' "$saida/ctest-$arquitetura.txt" | tail -n 1)")
  # O prefixo do Wine de cada teste da janela ocupa cerca de um gigabyte: eles
  # saem depois que os testes rodaram (a próxima execução os cria de novo).
  rm -rf "$saida/$arquitetura"/tests/windows/prefixo-wine-*
done
echo "windows: ${resumos[0]} | ${resumos[1]}"
[ "$falhas" -eq 0 ]
