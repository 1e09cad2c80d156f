#!/usr/bin/env bash
# Verificação numa máquina nova: os dois comandos do README num Debian 12
# recém-instalado, como um usuário comum os encontra.
#
#   sudo bash scripts/verificar-maquina-nova.sh [--so sem-sudo|com-sudo|pacote]...
#                                               [--renovar] [--manter]
#
# Cria uma vez, fora da árvore do projeto, um sistema Debian 12 mínimo com
# debootstrap (a base, guardada em LUMIRAL_MAQUINA_NOVA, por padrão
# /var/cache/lumiral-maquina-nova) e, para cada verificação, uma cópia nova
# dela. Cada cópia vira a raiz de verdade de um namespace de montagem e de
# processos próprio (unshare + pivot_root): lá dentro os namespaces dos
# testes funcionam como numa máquina real, e os processos de lá não veem os
# da máquina hospedeira. LANG não é definido e não há locale; o projeto
# entra como uma cópia dos arquivos da árvore de trabalho (os do git, sem
# nada construído) em /home/usuario/lumiral, do usuário comum "usuario".
#
# As verificações, na ordem:
#   sem-sudo  um usuário sem sudo roda `bash scripts/abrir.sh`: tem de parar
#             dizendo o que rodar como root; o comando dito é rodado como
#             root, e o mesmo usuário roda de novo e compila.
#   com-sudo  um usuário com sudo (e com um DISPLAY e um D-Bus de sessão
#             herdados que os testes não podem usar) roda
#             `bash scripts/abrir.sh` e `sudo bash scripts/testar.sh`; nada
#             na cópia do projeto pode ficar do root; abrir.sh abre a janela
#             numa tela Xvfb; por fim os comandos de remoção do README tiram
#             o que os testes instalaram, e só isso: ficam exatamente os
#             pacotes que havia antes dos testes.
#   pacote    os comandos de "Instalar no sistema" do README (apt build-dep,
#             dpkg-buildpackage, apt install do .deb) numa cópia nova, e os
#             comandos de remoção do pacote, medindo o que fica; depois o
#             `apt install` só do .deb feito ali, noutra cópia nova, medindo
#             o que o apt baixou e ocupou; o programa tem de estar no menu;
#             os comandos de remoção tiram o programa, e a medida diz o que
#             ficou do que ele trouxe; instalado de novo, ele abre a janela
#             pelo comando da entrada do menu.
#
# --so NOME      só essa verificação (pode repetir)
# --renovar      cria a base de novo
# --manter       não apaga as cópias no fim (ficam em LUMIRAL_MAQUINA_NOVA/raizes)
# -h, --ajuda    mostra este texto
#
# Precisa de root, de debootstrap e do espelho do Debian (LUMIRAL_ESPELHO,
# por padrão http://deb.debian.org/debian). O registro completo fica em
# LUMIRAL_MAQUINA_NOVA/registros/; o resumo, no fim da saída.
set -euo pipefail
source "$(dirname "$0")/comum.sh"

CACHE="${LUMIRAL_MAQUINA_NOVA:-/var/cache/lumiral-maquina-nova}"
ESPELHO="${LUMIRAL_ESPELHO:-http://deb.debian.org/debian}"
VERSAO_DEBIAN=bookworm
USUARIO=usuario
PROJETO_DENTRO="/home/$USUARIO/lumiral"
TITULO_JANELA='^Lumiral Acessível$'
# O que uma sessão de desktop passaria adiante; os testes não podem usá-lo.
DISPLAY_HERDADO=":93"
DBUS_HERDADO="unix:path=/run/user/1000/bus"

ajuda() { sed -n '2,/^set -euo/{/^#/s/^# \{0,1\}//p}' "${BASH_SOURCE[0]}"; }

verificacoes=()
renovar=0
manter=0
while [ $# -gt 0 ]; do
  case "$1" in
    --so)
      case "${2:-}" in
        sem-sudo|com-sudo|pacote) verificacoes+=("$2"); shift 2 ;;
        *) echo "verificação desconhecida: ${2:-} (sem-sudo, com-sudo ou pacote)" >&2; exit 2 ;;
      esac ;;
    --renovar) renovar=1; shift ;;
    --manter) manter=1; shift ;;
    -h|--ajuda|--help) ajuda; exit 0 ;;
    *) echo "opção desconhecida: $1 (veja --ajuda)" >&2; exit 2 ;;
  esac
done
[ ${#verificacoes[@]} -gt 0 ] || verificacoes=(sem-sudo com-sudo pacote)

if [ "$(id -u)" -ne 0 ]; then
  echo "Esta verificação precisa de root (debootstrap, namespaces de montagem e de processos)." >&2
  echo "Rode: sudo bash scripts/verificar-maquina-nova.sh" >&2
  exit 1
fi
command -v debootstrap >/dev/null || { echo "falta o debootstrap: apt-get install debootstrap" >&2; exit 1; }

mkdir -p "$CACHE/registros" "$CACHE/raizes"
exec {TRAVA}>"$CACHE/.trava"
flock -n "$TRAVA" || { echo "outra verificação já está rodando com $CACHE" >&2; exit 1; }
REGISTRO="$CACHE/registros/$(date -u +%Y%m%d-%H%M%S).txt"
exec > >(tee -a "$REGISTRO") 2>&1
ln -sfn "$(basename "$REGISTRO")" "$CACHE/registros/ultimo.txt"

resultados=()
aprovadas=0
reprovadas=0
# aprovar|reprovar DESCRIÇÃO
aprovar() { aprovadas=$((aprovadas + 1)); resultados+=("aprovada:  $1"); echo ">>> aprovada: $1"; }
reprovar() { reprovadas=$((reprovadas + 1)); resultados+=("REPROVADA: $1"); echo ">>> REPROVADA: $1"; }
medidas=()
medir() { medidas+=("$1"); echo ">>> $1"; }

# ---------------------------------------------------------------------------
# O sistema base, uma vez só.
preparar_base() {
  local base="$CACHE/base"
  # .pronta guarda o deslocamento dos donos da base.
  if [ "$renovar" -eq 0 ] && [ "$(cat "$base/.pronta" 2>/dev/null)" = "$DESLOCAMENTO_IDS" ]; then return 0; fi
  echo "=== criando a base: debootstrap $VERSAO_DEBIAN em $base"
  rm -rf "$base" "$base.tmp"
  local inicio=$SECONDS
  debootstrap --variant=minbase --include=sudo "$VERSAO_DEBIAN" "$base.tmp" "$ESPELHO"
  # As fontes de pacotes de uma instalação nova.
  printf '%s\n' \
    "deb $ESPELHO $VERSAO_DEBIAN main" \
    "deb $ESPELHO $VERSAO_DEBIAN-updates main" \
    "deb http://deb.debian.org/debian-security $VERSAO_DEBIAN-security main" \
    >"$base.tmp/etc/apt/sources.list"
  printf '127.0.0.1\tlocalhost\n::1\tlocalhost ip6-localhost ip6-loopback\n' >"$base.tmp/etc/hosts"
  echo maquina-nova >"$base.tmp/etc/hostname"
  rm -rf "$base.tmp/var/cache/apt/archives/"*.deb "$base.tmp/var/lib/apt/lists/"*_Packages
  # Cada arquivo para os usuários do namespace (o chown limpa os bits de
  # set-user-id: o modo é reposto).
  python3 - "$base.tmp" "$DESLOCAMENTO_IDS" <<'FIM'
import os, stat, sys
raiz, deslocamento = sys.argv[1], int(sys.argv[2])
vistos = set()
def deslocar(caminho):
    info = os.lstat(caminho)
    # Um arquivo com vários nomes (hard links) é deslocado uma vez só.
    if (info.st_dev, info.st_ino) in vistos:
        return
    vistos.add((info.st_dev, info.st_ino))
    os.lchown(caminho, info.st_uid + deslocamento, info.st_gid + deslocamento)
    if not stat.S_ISLNK(info.st_mode):
        os.chmod(caminho, stat.S_IMODE(info.st_mode))
deslocar(raiz)
for pasta, subpastas, arquivos in os.walk(raiz):
    for nome in subpastas + arquivos:
        deslocar(os.path.join(pasta, nome))
FIM
  echo "$DESLOCAMENTO_IDS" >"$base.tmp/.pronta"
  mv "$base.tmp" "$base"
  medir "base criada em $((SECONDS - inicio)) s, $(du -sh "$base" | cut -f1)"
}

# Uma cópia nova da base: nova_raiz NOME, com a pasta da cópia em $raiz.
nova_raiz() {
  raiz="$CACHE/raizes/$1"
  rm -rf "$raiz"
  cp -a "$CACHE/base" "$raiz"
  rm -f "$raiz/.pronta"
  cp -L /etc/resolv.conf "$raiz/etc/resolv.conf"
  do_root_de_dentro "$raiz/etc/resolv.conf"
}

# O que a hospedeira escreve numa cópia pertence ao root de dentro.
do_root_de_dentro() { chown -h "$DESLOCAMENTO_IDS:$DESLOCAMENTO_IDS" "$@"; }

# Dentro, os usuários de 0 a 65535 são os usuários da hospedeira a partir de
# DESLOCAMENTO_IDS: o root de dentro é um usuário comum na hospedeira, para
# que nenhum processo da hospedeira tome um de dentro por um dos seus (e
# vice-versa).
DESLOCAMENTO_IDS=200000
QUANTIDADE_IDS=65536
# Roda um comando num namespace de usuário próprio, com esse mapeamento,
# como o root dele: python3 entrar_ids DESLOCAMENTO QUANTIDADE COMANDO...
read -r -d '' PYTHON_NOVOS_IDS <<'FIM' || true
import ctypes, os, signal, sys
deslocamento, quantidade, comando = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3:]
CLONE_NEWUSER = 0x10000000
libc = ctypes.CDLL(None, use_errno=True)
pronto_filho, aviso_filho = os.pipe()
pronto_pai, aviso_pai = os.pipe()
filho = os.fork()
if filho == 0:
    os.close(pronto_filho); os.close(aviso_pai)
    if libc.unshare(CLONE_NEWUSER) != 0:
        sys.stderr.write("unshare(CLONE_NEWUSER): " + os.strerror(ctypes.get_errno()) + "\n")
        os._exit(125)
    os.write(aviso_filho, b"1"); os.close(aviso_filho)
    if os.read(pronto_pai, 1) != b"1":
        os._exit(125)
    os.setgroups([])
    os.setresgid(0, 0, 0)
    os.setresuid(0, 0, 0)
    os.execvp(comando[0], comando)
os.close(aviso_filho); os.close(pronto_pai)
if os.read(pronto_filho, 1) == b"1":
    for tipo in ("uid_map", "gid_map"):
        with open(f"/proc/{filho}/{tipo}", "w") as mapa:
            mapa.write(f"0 {deslocamento} {quantidade}\n")
    os.write(aviso_pai, b"1")
os.close(aviso_pai)
for sinal in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
    signal.signal(sinal, lambda numero, _: os.kill(filho, signal.SIGKILL))
_, estado = os.waitpid(filho, 0)
sys.exit(os.waitstatus_to_exitcode(estado))
FIM

# Roda um comando como root dentro da cópia, como o root de verdade de
# namespaces privados de usuário, de montagem e de processos; todo processo
# iniciado ali termina junto com ele.
_entrar() {
  local raiz=$1
  shift
  mount --bind "$raiz" "$raiz"
  mount -t proc proc "$raiz/proc"
  mount --rbind /sys "$raiz/sys"
  mount --make-rslave "$raiz/sys"
  mount --rbind /dev "$raiz/dev"
  mount --make-rslave "$raiz/dev"
  mount -t tmpfs -o mode=1777 tmpfs "$raiz/dev/shm"
  mount -t tmpfs -o mode=755 tmpfs "$raiz/run"
  mkdir -p "$raiz/.raiz-anterior"
  cd "$raiz"
  pivot_root . .raiz-anterior
  cd /
  umount -l /.raiz-anterior
  rmdir /.raiz-anterior
  env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin HOME=/root TERM=dumb "$@"
}
dentro() {
  local raiz=$1
  shift
  python3 -c "$PYTHON_NOVOS_IDS" "$DESLOCAMENTO_IDS" "$QUANTIDADE_IDS" \
    unshare --mount --pid --fork --kill-child --propagation private -- \
    bash -c "$(declare -f _entrar)"'; _entrar "$@"' _ "$raiz" "$@"
}

# Roda um comando do shell como o usuário comum, a partir da cópia do
# projeto, com o ambiente de um login (sem LANG), mais as variáveis dadas
# antes dele:
#   como_usuario RAIZ [VAR=VALOR]... -- COMANDO
como_usuario() {
  local raiz=$1 variaveis=()
  shift
  while [ "$1" != -- ]; do variaveis+=("$1"); shift; done
  shift
  dentro "$raiz" runuser -u "$USUARIO" -- env -i HOME="/home/$USUARIO" USER="$USUARIO" LOGNAME="$USUARIO" \
    SHELL=/bin/bash PATH=/usr/local/bin:/usr/bin:/bin "${variaveis[@]}" \
    bash -c "cd '$PROJETO_DENTRO' && $1"
}

# O usuário comum, com sudo (como um Debian instalado sem senha de root faz o
# primeiro usuário) ou sem ele (o sudo removido).
criar_usuario() {
  local raiz=$1 com_sudo=$2
  dentro "$raiz" useradd --create-home --shell /bin/bash "$USUARIO"
  if [ "$com_sudo" = sim ]; then
    dentro "$raiz" usermod -aG sudo "$USUARIO"
    # Não há ninguém ali para digitar a senha.
    echo "$USUARIO ALL=(ALL:ALL) NOPASSWD: ALL" >"$raiz/etc/sudoers.d/$USUARIO"
    chmod 0440 "$raiz/etc/sudoers.d/$USUARIO"
    do_root_de_dentro "$raiz/etc/sudoers.d/$USUARIO"
  else
    dentro "$raiz" env SUDO_FORCE_REMOVE=yes DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq sudo >/dev/null
  fi
}

# Os arquivos da árvore de trabalho que o git conhece ou acrescentaria,
# nenhum construído.
copiar_projeto() {
  local raiz=$1 destino="$1$PROJETO_DENTRO"
  copiar_fontes "$destino"
  chown -R --reference="$raiz/home/$USUARIO" "$destino"
}

# O que, na cópia do projeto, não pertence ao usuário.
sem_arquivos_do_root() {
  local raiz=$1 estranhos
  estranhos="$(dentro "$raiz" find "$PROJETO_DENTRO" ! -user "$USUARIO" -printf '%u %p\n' | head -n 20)"
  if [ -z "$estranhos" ]; then
    aprovar "$2: nada na cópia do projeto ficou de outro dono"
  else
    echo "$estranhos"
    reprovar "$2: arquivos de outro dono na cópia do projeto (acima)"
  fi
}

# O título da janela aparece, em até um minuto, numa tela privada do próprio
# usuário, iniciada pela função do projeto:
#   janela_abre RAIZ DESCRIÇÃO COMANDO
janela_abre() {
  local raiz=$1 descricao=$2 comando=$3
  if como_usuario "$raiz" -- "set -e
      source scripts/comum.sh
      trap encerrar_processos EXIT
      iniciar_tela_privada
      iniciar_dbus_privado
      $comando &
      registrar_processo \$!
      timeout 60 xdotool search --sync --onlyvisible --name '$TITULO_JANELA' >/dev/null"; then
    aprovar "$descricao"
  else
    reprovar "$descricao"
  fi
}

tamanho() { if [ -e "$1" ]; then du -sh --one-file-system "$1" | cut -f1; else echo 0; fi; }

# ---------------------------------------------------------------------------
verificar_sem_sudo() {
  echo "=== sem-sudo: usuário sem sudo, bash scripts/abrir.sh"
  nova_raiz sem-sudo
  criar_usuario "$raiz" nao
  copiar_projeto "$raiz"
  local saida estado=0 comando inicio
  saida="$(como_usuario "$raiz" -- 'bash scripts/abrir.sh' 2>&1)" || estado=$?
  echo "$saida"
  comando="$(sed -n "s/^  su -c '\(.*\)'\$/\1/p" <<<"$saida")"
  if [ "$estado" -ne 0 ] && [ -n "$comando" ] && grep -q 'Depois rode de novo' <<<"$saida"; then
    aprovar "sem-sudo: abrir.sh para e diz o que rodar como root"
  else
    reprovar "sem-sudo: abrir.sh não disse o que rodar como root (saída acima)"
    return 0
  fi
  # Aqui só roda como root o que o script deve mostrar.
  if ! grep -Eqx 'apt-get update && apt-get install -y --no-install-recommends -o Lumiral::Instalacao=programa( [a-z0-9.+:-]+)+' \
       <<<"$comando"; then
    reprovar "sem-sudo: comando inesperado para o root: $comando"
    return 0
  fi
  inicio=$SECONDS
  if dentro "$raiz" env DEBIAN_FRONTEND=noninteractive bash -c "$comando"; then
    aprovar "sem-sudo: o comando dito para o root instalou os pacotes"
  else
    reprovar "sem-sudo: o comando dito para o root falhou"
    return 0
  fi
  medir "sem-sudo: instalação como root em $((SECONDS - inicio)) s"
  inicio=$SECONDS
  estado=0
  saida="$(como_usuario "$raiz" -- 'bash scripts/abrir.sh' 2>&1)" || estado=$?
  echo "$saida" | tail -n 5
  if grep -q 'foi compilado em' <<<"$saida" && [ -f "$raiz$PROJETO_DENTRO/build-programa/ui/lumiral" ]; then
    aprovar "sem-sudo: abrir.sh de novo, como o usuário, compilou o programa"
  else
    reprovar "sem-sudo: abrir.sh de novo não compilou o programa (estado $estado)"
  fi
  medir "sem-sudo: abrir.sh depois da instalação em $((SECONDS - inicio)) s"
  # A construção simples de um empacotador, só com as dependências de
  # construção do programa: sem o GoogleTest, os testes ficam de fora, com um
  # aviso.
  estado=0
  saida="$(como_usuario "$raiz" -- 'cmake -S . -B build-simples && cmake --build build-simples -j"$(nproc)"' 2>&1)" \
    || estado=$?
  echo "$saida" | grep -A2 'GoogleTest' || true
  if [ "$estado" -eq 0 ] && grep -q 'GoogleTest não encontrado' <<<"$saida" \
     && [ -x "$raiz$PROJETO_DENTRO/build-simples/ui/lumiral" ]; then
    aprovar "sem-sudo: cmake -S . -B b && cmake --build b sem o GoogleTest: compila, testes de fora com aviso"
  else
    echo "$saida" | tail -n 20
    reprovar "sem-sudo: a construção simples falhou sem o GoogleTest (estado $estado)"
  fi
  sem_arquivos_do_root "$raiz" sem-sudo
}

verificar_com_sudo() {
  echo "=== com-sudo: usuário com sudo, os dois comandos do README"
  nova_raiz com-sudo
  criar_usuario "$raiz" sim
  copiar_projeto "$raiz"
  medir "com-sudo: sistema novo com $(tamanho "$raiz")"
  local saida estado=0 inicio
  inicio=$SECONDS
  saida="$(como_usuario "$raiz" -- 'bash scripts/abrir.sh' 2>&1)" || estado=$?
  echo "$saida" | tail -n 5
  if grep -q 'foi compilado em' <<<"$saida" && [ -f "$raiz$PROJETO_DENTRO/build-programa/ui/lumiral" ]; then
    aprovar "com-sudo: abrir.sh instalou e compilou (sem tela: avisou)"
  else
    reprovar "com-sudo: abrir.sh falhou (estado $estado)"
  fi
  medir "com-sudo: bash scripts/abrir.sh em $((SECONDS - inicio)) s; sistema com $(tamanho "$raiz")"

  inicio=$SECONDS
  estado=0
  local antes_dos_testes
  antes_dos_testes="$(pacotes_instalados "$raiz")"
  como_usuario "$raiz" DISPLAY="$DISPLAY_HERDADO" DBUS_SESSION_BUS_ADDRESS="$DBUS_HERDADO" -- \
    'sudo bash scripts/testar.sh' || estado=$?
  if [ "$estado" -eq 0 ]; then
    aprovar "com-sudo: sudo bash scripts/testar.sh"
  else
    reprovar "com-sudo: sudo bash scripts/testar.sh terminou com estado $estado"
  fi
  medir "com-sudo: sudo bash scripts/testar.sh em $((SECONDS - inicio)) s; sistema com $(tamanho "$raiz")"
  medir "com-sudo: disso, $(tamanho "$raiz/var/cache/apt/archives") de pacotes baixados em /var/cache/apt/archives, $(tamanho "$raiz/var/cache/lumiral-windows") em /var/cache/lumiral-windows, $(tamanho "$raiz$PROJETO_DENTRO") na pasta do projeto"
  sem_arquivos_do_root "$raiz" com-sudo

  janela_abre "$raiz" "com-sudo: abrir.sh abre a janela numa tela" 'bash scripts/abrir.sh'
  remover_o_que_os_testes_instalaram "$raiz" "$antes_dos_testes"
}

# O bloco de comandos (```sh) que vem primeiro depois da linha MARCA no
# README, como o usuário o copia.
comandos_do_readme() {
  awk -v marca="$1" '
      $0 == marca { achou = 1; next }
      achou && /^```sh$/ { dentro = 1; next }
      dentro && /^```$/ { exit }
      dentro { print }' "$RAIZ_PROJETO/README.md"
}

# O apt responde sim sozinho numa cópia (não há ninguém ali para responder;
# os comandos do README deixam o apt perguntar): responder_sim RAIZ sim|nao
responder_sim() {
  if [ "$2" = sim ]; then
    echo 'APT::Get::Assume-Yes "true";' >"$1/etc/apt/apt.conf.d/90responder-sim"
    do_root_de_dentro "$1/etc/apt/apt.conf.d/90responder-sim"
  else
    rm -f "$1/etc/apt/apt.conf.d/90responder-sim"
  fi
}

# Os comandos do README que tiram o que o comando de testes instalou,
# rodados como o usuário os escreveu lá; depois, nada disso pode ter ficado.
MARCA_REMOCAO='Para tirar o que o comando de testes instalou:'
remover_o_que_os_testes_instalaram() {
  local raiz=$1 antes=$2 comandos sobras inicio=$SECONDS estado=0 depois
  comandos="$(comandos_do_readme "$MARCA_REMOCAO")"
  if [ -z "$comandos" ]; then
    reprovar "com-sudo: o README não traz os comandos de remoção depois de \"$MARCA_REMOCAO\""
    return 0
  fi
  echo "--- os comandos de remoção do README:"
  echo "$comandos"
  responder_sim "$raiz" sim
  como_usuario "$raiz" -- "set -e
$comandos" || estado=$?
  responder_sim "$raiz" nao
  if [ "$estado" -ne 0 ]; then
    reprovar "com-sudo: os comandos de remoção do README falharam"
    return 0
  fi
  sobras="$(dentro "$raiz" sh -c '
      dpkg --print-foreign-architectures | sed "s/^/arquitetura /"
      dpkg-query -W -f="\${db:Status-Abbrev} \${Package}\n" | awk "/^ii/ && \$2 ~ /^wine|mingw-w64|^clang-14\$|^valgrind\$|^googletest\$/ { print \"pacote \" \$2 }"
      ls -d /etc/apt/sources.list.d/lumiral-deb-src.* /var/cache/lumiral-windows '"$PROJETO_DENTRO"'/build 2>/dev/null' || true)"
  if [ -z "$sobras" ]; then
    aprovar "com-sudo: os comandos de remoção do README tiraram i386, deb-src, Wine, mingw-w64, clang, o cache e build/"
  else
    echo "$sobras"
    reprovar "com-sudo: sobrou depois dos comandos de remoção do README (acima)"
  fi
  # Só o que os testes instalaram: ficam exatamente os pacotes de antes deles
  # (os de abrir.sh, inclusive).
  depois="$(pacotes_instalados "$raiz")"
  if [ "$depois" = "$antes" ]; then
    aprovar "com-sudo: depois da remoção, os pacotes instalados são os de antes dos testes ($(wc -l <<<"$depois"))"
  else
    echo "ficaram: $(comm -13 <(echo "$antes") <(echo "$depois") | tr '\n' ' ')"
    echo "saíram, e estavam lá antes: $(comm -23 <(echo "$antes") <(echo "$depois") | tr '\n' ' ')"
    reprovar "com-sudo: a remoção não voltou aos pacotes de antes dos testes (acima)"
  fi
  medir "com-sudo: remoção em $((SECONDS - inicio)) s; sistema com $(tamanho "$raiz")"
}

# Os pacotes instalados numa cópia, um nome por linha, em ordem.
pacotes_instalados() {
  dentro "$1" dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' | awk '$1 == "ii" { print $2 }' | sort
}

# Os comandos de remoção do pacote no README, rodados como o usuário os
# digita (não há ninguém ali para responder às perguntas do apt: ele recebe
# sim): o programa tem de sair; o que ele trouxe e o autoremove manteve
# (outros pacotes instalados o recomendam ou sugerem) é medido.
#   remover_o_pacote RAIZ PACOTES_DE_ANTES DESCRIÇÃO
MARCA_REMOCAO_PACOTE='Para remover:'
remover_o_pacote() {
  local raiz=$1 antes=$2 descricao=$3 comandos sobras configuracoes estado=0
  comandos="$(comandos_do_readme "$MARCA_REMOCAO_PACOTE")"
  if ! grep -qx 'sudo apt remove lumiral' <<<"$comandos"; then
    reprovar "pacote: o README não traz os comandos de remoção do pacote depois de \"$MARCA_REMOCAO_PACOTE\""
    return 0
  fi
  echo "--- os comandos de remoção do pacote no README:"
  echo "$comandos"
  responder_sim "$raiz" sim
  como_usuario "$raiz" -- "set -e
$comandos" || estado=$?
  responder_sim "$raiz" nao
  if [ "$estado" -eq 0 ] && ! dentro "$raiz" sh -c 'command -v lumiral' >/dev/null \
     && [ -z "$(ls "$raiz"/usr/share/applications/*lumiral* 2>/dev/null)" ]; then
    aprovar "pacote ($descricao): os comandos de remoção do README tiraram o programa"
  else
    reprovar "pacote ($descricao): os comandos de remoção do README não tiraram o programa (estado $estado)"
  fi
  sobras="$(comm -13 <(echo "$antes") <(pacotes_instalados "$raiz") | tr '\n' ' ')"
  configuracoes="$(dentro "$raiz" dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' | awk '$1 == "rc" { print $2 }' | tr '\n' ' ')"
  medir "pacote ($descricao): depois da remoção, ficaram $(wc -w <<<"$sobras") pacotes dos que vieram: ${sobras:-nenhum}"
  medir "pacote ($descricao): e as configurações (estado rc) de: ${configuracoes:-nenhum}"
  medir "pacote ($descricao): sistema com $(tamanho "$raiz") depois da remoção"
}

# O que o apt disse que baixaria e ocuparia, como um usuário o vê:
#   medir_apt DESCRIÇÃO SAÍDA
medir_apt() {
  medir "$1: $(grep -E 'newly installed' <<<"$2" | head -n1)"
  medir "$1: $(grep -E '^Need to get ' <<<"$2" | head -n1)"
  medir "$1: $(grep -E '^After this operation' <<<"$2" | head -n1)"
}

# Os comandos de "Instalar no sistema" do README, como o usuário os digita
# numa cópia nova: constroem o pacote, na pasta acima da do projeto, e o
# instalam; depois, os de remoção. Deixa em $pacote_feito o .deb construído.
MARCA_INSTALACAO_PACOTE='Para construir e instalar o pacote, de dentro da pasta do projeto:'
construir_o_pacote() {
  local comandos inicio=$SECONDS saida estado=0 antes
  comandos="$(comandos_do_readme "$MARCA_INSTALACAO_PACOTE")"
  if ! grep -q 'dpkg-buildpackage' <<<"$comandos"; then
    reprovar "pacote: o README não traz os comandos de construção depois de \"$MARCA_INSTALACAO_PACOTE\""
    return 0
  fi
  nova_raiz pacote-construcao
  criar_usuario "$raiz" sim
  copiar_projeto "$raiz"
  echo "--- os comandos de construção e instalação do pacote no README:"
  echo "$comandos"
  antes="$(pacotes_instalados "$raiz")"
  # As listas do apt, que um sistema instalado já tem.
  dentro "$raiz" apt-get update -qq
  responder_sim "$raiz" sim
  saida="$(como_usuario "$raiz" -- "set -e
$comandos" 2>&1)" || estado=$?
  responder_sim "$raiz" nao
  echo "$saida" | grep -v '^\(Get\|Selecting\|Preparing\|Unpacking\|Setting up\|Processing\)' | tail -n 40
  pacote_feito="$(ls "$raiz/home/$USUARIO"/lumiral_*.deb 2>/dev/null | head -n1 || true)"
  if [ "$estado" -eq 0 ] && [ -n "$pacote_feito" ] && dentro "$raiz" sh -c 'command -v lumiral' >/dev/null; then
    aprovar "pacote: os comandos do README construíram e instalaram $(basename "$pacote_feito")"
  else
    reprovar "pacote: os comandos de construção do README falharam (estado $estado)"
    pacote_feito=""
    return 0
  fi
  medir "pacote (construído): os três comandos em $((SECONDS - inicio)) s; sistema com $(tamanho "$raiz")"
  # O primeiro relato do apt na saída é o do apt build-dep.
  medir_apt "pacote (apt build-dep)" "$saida"
  cp "$pacote_feito" "$CACHE/"
  pacote_feito="$CACHE/$(basename "$pacote_feito")"
  sem_arquivos_do_root "$raiz" "pacote (construído)"
  remover_o_pacote "$raiz" "$antes" construído
}

verificar_pacote() {
  echo "=== pacote: os comandos de Instalar no sistema, e o .deb num sistema novo"
  construir_o_pacote
  local pacote="${pacote_feito:-}"
  [ -n "$pacote" ] || return 0
  rm -rf "$CACHE/raizes/pacote-construcao"
  nova_raiz pacote
  criar_usuario "$raiz" sim
  copiar_projeto "$raiz"
  cp "$pacote" "$raiz$PROJETO_DENTRO/"
  chown --reference="$raiz/home/$USUARIO" "$raiz$PROJETO_DENTRO/$(basename "$pacote")"
  local inicio=$SECONDS nome saida estado=0 antes
  nome="$(basename "$pacote")"
  antes="$(pacotes_instalados "$raiz")"
  saida="$(como_usuario "$raiz" -- "sudo apt-get update -qq && sudo DEBIAN_FRONTEND=noninteractive apt install -y ./$nome" 2>&1)" \
    || estado=$?
  echo "$saida"
  if [ "$estado" -eq 0 ]; then
    aprovar "pacote: apt install ./$nome"
  else
    reprovar "pacote: apt install ./$nome falhou"
    return 0
  fi
  medir "pacote: apt install em $((SECONDS - inicio)) s; sistema com $(tamanho "$raiz")"
  medir_apt pacote "$saida"
  local faltas
  faltas="$(dentro "$raiz" sh -c 'ldd /usr/bin/lumiral | grep "not found"' || true)"
  if dentro "$raiz" sh -c 'command -v lumiral' >/dev/null && [ -z "$faltas" ]; then
    aprovar "pacote: lumiral no PATH, todas as bibliotecas presentes"
  else
    echo "$faltas"
    reprovar "pacote: lumiral fora do PATH ou com bibliotecas faltando"
  fi
  local entrada comando
  entrada="$(ls "$raiz"/usr/share/applications/*lumiral*.desktop 2>/dev/null | head -n1 || true)"
  comando="$( [ -n "$entrada" ] && sed -n 's/^Exec=//p' "$entrada" || true)"
  grep -Eqx '[a-z0-9_-]+' <<<"$comando" || comando=""
  if [ -n "$entrada" ] && ls "$raiz"/usr/share/icons/hicolor/48x48/apps/*lumiral*.png >/dev/null 2>&1 \
     && ls "$raiz"/usr/share/metainfo/*lumiral*.xml >/dev/null 2>&1 && [ -n "$comando" ] \
     && [ -f "$raiz/usr/share/man/man1/lumiral.1.gz" ] && [ -f "$raiz/usr/share/man/pt_BR/man1/lumiral.1.gz" ]; then
    aprovar "pacote: entrada do menu, ícone, metainfo e as duas páginas de manual instalados ($(basename "$entrada"), Exec=$comando)"
  else
    reprovar "pacote: falta a entrada do menu, o ícone, a metainfo ou uma página de manual"
    return 0
  fi
  remover_o_pacote "$raiz" "$antes" pronto
  # Instalado de novo, com o mínimo para mostrar uma janela onde não há
  # desktop (o python3 é o da bancada, tests/bancada, que inicia a tela e o
  # barramento; o pacote não precisa dele).
  if ! dentro "$raiz" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$PROJETO_DENTRO/$nome" >/dev/null; then
    reprovar "pacote: instalar de novo depois da remoção falhou"
    return 0
  fi
  dentro "$raiz" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    xvfb xdotool dbus python3 >/dev/null
  janela_abre "$raiz" "pacote: o comando da entrada do menu abre a janela" "$comando"
}

# ---------------------------------------------------------------------------
# Tudo numa função, lida inteira antes de rodar: editar este arquivo durante
# uma execução não muda a execução.
principal() {
  inicio_total=$SECONDS
  echo "Verificação numa máquina nova: ${verificacoes[*]} (registro: $REGISTRO)"
  preparar_base
  pacote_feito=""
  for verificacao in "${verificacoes[@]}"; do
    case "$verificacao" in
      sem-sudo) verificar_sem_sudo ;;
      com-sudo) verificar_com_sudo ;;
      pacote) verificar_pacote ;;
    esac
    if [ "$manter" -eq 0 ]; then rm -rf "$CACHE/raizes/$verificacao"; fi
  done

  echo
  echo "=== Resumo da verificação numa máquina nova ($((SECONDS - inicio_total)) s)"
  printf '  %s\n' "${resultados[@]}"
  echo "Medidas:"
  printf '  %s\n' "${medidas[@]}"
  echo "Registro completo: $REGISTRO"
  echo "verificações: $aprovadas aprovadas, $reprovadas reprovadas"
  [ "$reprovadas" -eq 0 ]
}
principal
exit $?
