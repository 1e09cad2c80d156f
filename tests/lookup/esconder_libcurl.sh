#!/bin/sh
# Runs a command on this machine as it would be without libcurl: in a mount
# namespace of its own, an overlay over libcurl's folder hides the library
# (its soname and the file that it names), so neither a stat nor the loader
# finds it there. Nothing outside that namespace changes.
#
#   esconder_libcurl.sh CAMINHO [--copia PASTA] -- COMANDO [ARGUMENTO...]
#
# CAMINHO is libcurl's soname where the build found it (e.g.
# /usr/lib/x86_64-linux-gnu/libcurl.so.4). With --copia, the real library is
# first copied to PASTA under its soname, so that a test can offer it from
# another folder. The command runs in the same process (exec), so its pid is
# this script's. Needs root, for the whiteouts (character devices 0,0) that
# hide a file in an overlay; exits with 77, the tests' "skipped", otherwise.
set -eu

SEM_CONDICOES=77
if [ "$(id -u)" -ne 0 ]; then
  echo "esconder_libcurl: precisa de root para esconder a libcurl: teste pulado" >&2
  exit "$SEM_CONDICOES"
fi
if [ "${LUMIRAL_LIBCURL_ESCONDIDA:-}" != "$$" ]; then
  # Into a mount namespace of its own first, keeping the pid.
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

# Upper and work folders on a tmpfs of the namespace's own; once the overlay
# holds them, its mount point is taken away again, so nothing is left behind.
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
