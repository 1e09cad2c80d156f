#!/usr/bin/env bash
# Tira do sistema os pacotes que os scripts do projeto instalaram com uma
# marca, e só eles: os que o histórico do apt (/var/log/apt/history.log e os
# arquivos antigos dele) diz terem sido instalados por um comando com
# "-o Lumiral::Instalacao=MARCA" e que continuam instalados. Um pacote que já
# estava no sistema antes nunca aparece ali como instalado por esse comando.
#
#   sudo bash scripts/remover-instalados.sh MARCA [-y]
#
# MARCA: programa (scripts/abrir.sh), testes (scripts/testar.sh e as etapas
# de .ci/etapas/), windows (scripts/construir-windows.sh rodado sozinho) ou
# pacote (o `apt build-dep` do README, as dependências de construção do
# pacote Debian).
# Mostra a lista e pede confirmação ao apt, a não ser com -y. Os pacotes
# i386 essenciais (as cópias de 32 bits de libc6 e libgcc-s1, que o Wine
# trouxe) saem também: as de 64 bits, do sistema, não estão na lista.
set -euo pipefail

marca=${1:-}
case "$marca" in
  programa|testes|windows|pacote) ;;
  *) echo "uso: sudo bash scripts/remover-instalados.sh programa|testes|windows|pacote [-y]" >&2; exit 2 ;;
esac
sim=()
[ "${2:-}" != -y ] || sim=(-y)

# Cada bloco do histórico: Commandline, depois Install: nome:arq (versão[,
# automatic]), ...
mapfile -t instalados < <(
  zcat -f $(ls -tr /var/log/apt/history.log* 2>/dev/null) 2>/dev/null | awk -v marca="Lumiral::Instalacao=$marca" '
    /^Start-Date:/ { dela = 0 }
    /^Commandline:/ { dela = index($0 " ", " " marca " ") > 0 }
    dela && /^Install: / {
      sub(/^Install: /, "")
      gsub(/ \([^)]*\)/, "")
      n = split($0, nomes, ", ")
      for (i = 1; i <= n; i++) print nomes[i]
    }' | sort -u)
# O histórico dá também os pacotes de arquitetura "all" com a arquitetura do
# sistema (nome:amd64), que o dpkg-query só acha como nome:all.
nativa=$(dpkg --print-architecture)
instalado() { [ "$(dpkg-query -W -f='${db:Status-Abbrev}' "$1" 2>/dev/null)" = "ii " ]; }
restam=()
for pacote in "${instalados[@]}"; do
  if instalado "$pacote"; then
    restam+=("$pacote")
  elif [ "${pacote##*:}" = "$nativa" ] && instalado "${pacote%:*}:all"; then
    restam+=("${pacote%:*}")
  fi
done
if [ ${#restam[@]} -eq 0 ]; then
  echo "Nenhum pacote instalado com a marca $marca continua no sistema."
  exit 0
fi
echo "Instalados com a marca $marca e ainda no sistema: ${#restam[@]} pacotes."
apt-get purge "${sim[@]}" --allow-remove-essential "${restam[@]}"
