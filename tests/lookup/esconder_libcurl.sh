#!/bin/sh
# Roda um comando nesta máquina como ela seria sem a libcurl: num namespace de
# montagem próprio, um overlay sobre a pasta da libcurl esconde a biblioteca
# (o soname dela e o arquivo que ele nomeia), e assim nem um stat nem o
# carregador a encontram ali. Nada fora desse namespace muda.
#
#   esconder_libcurl.sh CAMINHO [--copia PASTA] -- COMANDO [ARGUMENTO...]
#
# CAMINHO é o soname da libcurl onde a construção a encontrou (por exemplo,
# /usr/lib/x86_64-linux-gnu/libcurl.so.4). Com --copia, a biblioteca de
# verdade é antes copiada para PASTA com o nome do soname, para que um teste a
# ofereça de outra pasta. O comando roda no mesmo processo (exec), e por isso
# o pid dele é o deste script. Precisa de root, para os whiteouts
# (dispositivos de caractere 0,0) que escondem um arquivo num overlay; sem
# ele, sai com 77, o "pulado" dos testes.
set -eu

SEM_CONDICOES=77
if [ "$(id -u)" -ne 0 ]; then
  echo "esconder_libcurl: precisa de root para esconder a libcurl: teste pulado" >&2
  exit "$SEM_CONDICOES"
fi
if [ "${LUMIRAL_LIBCURL_ESCONDIDA:-}" != "$$" ]; then
  # Primeiro, para um namespace de montagem próprio, mantendo o pid.
  export LUMIRAL_LIBCURL_ESCONDIDA=$$
  exec unshare --mount --propagation private -- "$0" "$@"
fi
unset LUMIRAL_LIBCURL_ESCONDIDA

caminho=$1
shift
copia=""
if [ "${1:-}" = "--copia" ]; then
  copia=$2
  shift 2
fi
[ "${1:-}" = "--" ] || { echo "uso: esconder_libcurl.sh CAMINHO [--copia PASTA] -- COMANDO..." >&2; exit 2; }
shift

pasta=$(dirname "$caminho")
alvo=$(readlink -f "$caminho")
[ -f "$alvo" ] || { echo "esconder_libcurl: $caminho não é um arquivo" >&2; exit 1; }
[ -z "$copia" ] || cp "$alvo" "$copia/$(basename "$caminho")"

# As pastas de cima e de trabalho num tmpfs do próprio namespace; quando o
# overlay as segura, o ponto de montagem dele é tirado de novo, e nada fica
# para trás.
camada=$(mktemp -d /tmp/lumiral-sem-libcurl.XXXXXX)
mount -t tmpfs tmpfs "$camada"
mkdir "$camada/acima" "$camada/trabalho"
for nome in "$(basename "$caminho")" "$(basename "$alvo")"; do
  [ -e "$camada/acima/$nome" ] || mknod "$camada/acima/$nome" c 0 0
done
mount -t overlay overlay -o "lowerdir=$pasta,upperdir=$camada/acima,workdir=$camada/trabalho" "$pasta"
umount -l "$camada"
rmdir "$camada"
if [ -e "$caminho" ] || [ -e "$alvo" ]; then
  echo "esconder_libcurl: a libcurl continua visível em $pasta" >&2
  exit 1
fi
exec "$@"
