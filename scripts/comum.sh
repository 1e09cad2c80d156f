# Compartilhado pelos scripts do projeto: carregado com source, não rodado.

RAIZ_PROJETO="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
NUCLEOS="$(nproc 2>/dev/null || echo 2)"

# O Python rodado pelos scripts e pelos testes não grava bytecode na cópia do
# projeto.
export PYTHONDONTWRITEBYTECODE=1

# O que compilar e rodar o programa exige (o python3 desenha o ícone).
PACOTES_PROGRAMA=(cmake g++ make pkg-config python3 libwxgtk3.2-dev libgtk-3-dev libspeechd-dev libcurl4-openssl-dev
                  nlohmann-json3-dev)
# O que a suíte de testes do Linux exige a mais. O at-spi2-core dá ao GTK o
# seu barramento de acessibilidade (sem ele, cada teste da janela acusa um
# vazamento); dpkg-dev e file deixam o CPack encontrar as dependências do
# pacote; desktop-file-utils e appstream conferem a entrada do menu e a
# metainfo; o lintian confere o pacote Debian.
PACOTES_TESTES=(libgtest-dev xvfb xauth xdotool xclip openbox wmctrl dbus dbus-x11 at-spi2-core
                iproute2 util-linux x11-utils imagemagick python3
                dpkg-dev file desktop-file-utils appstream lintian
                orca speech-dispatcher locales x11-xkb-utils procps)

# O comando que instala uma lista de pacotes, como o usuário root o digita.
comando_instalar() {
  printf 'apt-get update && apt-get install -y --no-install-recommends'
  printf ' %s' "$@"
}

# Baixa as listas de pacotes, uma vez por script. Argumentos: o comando que
# o torna root (sudo), se houver.
_LISTAS_APT_ATUALIZADAS=0
atualizar_listas_apt() {
  [ "$_LISTAS_APT_ATUALIZADAS" -eq 1 ] && return 0
  "$@" apt-get update -qq
  _LISTAS_APT_ATUALIZADAS=1
}

# Se este usuário pode rodar comandos como root pelo sudo (pedindo a senha
# só quando há alguém ali para digitá-la).
_pode_usar_sudo() {
  command -v sudo >/dev/null 2>&1 || return 1
  sudo -n true 2>/dev/null && return 0
  [ -t 0 ] || return 1
  sudo -v
}

# Instala os pacotes do Debian que ainda não estão instalados: como root, ou
# com sudo. Sem nenhum dos dois, diz o que rodar como root e para o script.
instalar_pacotes() {
  local faltam=()
  local pacote
  for pacote in "$@"; do
    dpkg-query -W -f='${Status}' "$pacote" 2>/dev/null | grep -q 'install ok installed' || faltam+=("$pacote")
  done
  [ ${#faltam[@]} -eq 0 ] && return 0
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! _pode_usar_sudo; then
      local script
      script="$(realpath --relative-to="$RAIZ_PROJETO" "$0")"
      echo >&2
      echo "Faltam pacotes do Debian e este usuário não pode instalá-los (não há sudo para ele):" >&2
      echo "  ${faltam[*]}" >&2
      echo >&2
      echo "Instale-os uma vez como root; este comando pede a senha do root:" >&2
      echo >&2
      echo "  su -c '$(comando_instalar "${faltam[@]}")'" >&2
      echo >&2
      echo "Depois rode de novo, como você mesmo (sem su e sem sudo), o mesmo comando:" >&2
      echo "  bash $script" >&2
      echo "Ele encontra os pacotes instalados e continua de onde parou." >&2
      exit 1
    fi
    sudo=(sudo)
  fi
  echo "Instalando pacotes: ${faltam[*]}"
  atualizar_listas_apt "${sudo[@]}"
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${faltam[@]}"
}

# Quando um script roda como root (por exemplo, com sudo) numa cópia do
# projeto que pertence a outra pessoa, o que ele criou ali é devolvido ao
# dono da cópia na saída, para que a próxima execução do dono possa escrever
# ali de novo.
#   devolver_ao_dono CAMINHO...
devolver_ao_dono() {
  [ "$(id -u)" -eq 0 ] || return 0
  local dono caminho
  dono="$(stat -c '%u:%g' "$RAIZ_PROJETO")"
  [ "${dono%%:*}" -ne 0 ] || return 0
  for caminho in "$@"; do
    case "$caminho" in "$RAIZ_PROJETO"/*) ;; *) continue ;; esac
    [ -e "$caminho" ] || [ -L "$caminho" ] || continue
    chown -R -h "$dono" -- "$caminho"
  done
}

# ---------------------------------------------------------------------------
# A private X display and D-Bus session, never the user's own.
#
# A script that shows windows starts its own display and session bus and
# stops them on the way out, whatever DISPLAY and DBUS_SESSION_BUS_ADDRESS
# it inherited:
#
#   source scripts/comum.sh
#   trap encerrar_processos EXIT     # or call it from the script's own trap
#   iniciar_tela_privada             # exports DISPLAY (Xvfb, a free number)
#   iniciar_dbus_privado             # exports DBUS_SESSION_BUS_ADDRESS
#
# Each call starts one more, so that two test runs side by side get a
# display each: save DISPLAY after the first and call again. Call them
# directly, not inside $( ), or the process ids are lost. Every process
# started here, and any passed to registrar_processo, is stopped by its id
# (in reverse order) by encerrar_processos; nothing else is touched.
# ---------------------------------------------------------------------------
PROCESSOS_INICIADOS=()

registrar_processo() { PROCESSOS_INICIADOS+=("$1"); }

encerrar_processos() {
  local i pid
  for ((i = ${#PROCESSOS_INICIADOS[@]} - 1; i >= 0; i--)); do
    pid="${PROCESSOS_INICIADOS[$i]}"
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  PROCESSOS_INICIADOS=()
}

# Starts a server in the background that writes one line (its address) to
# file descriptor 3 once it is ready, registers it, and leaves that line in
# PRIMEIRA_LINHA (empty when the server ended or said nothing in 10 s).
#   _iniciar_servidor_com_endereco COMANDO...
_iniciar_servidor_com_endereco() {
  local arquivo pid _
  arquivo="$(mktemp)"
  "$@" 3>"$arquivo" >/dev/null 2>&1 &
  pid=$!
  registrar_processo "$pid"
  PRIMEIRA_LINHA=""
  for _ in $(seq 200); do
    PRIMEIRA_LINHA="$(head -n1 "$arquivo")"
    [ -n "$PRIMEIRA_LINHA" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  rm -f "$arquivo"
}

# Starts Xvfb on a display number that the server itself picks (-displayfd)
# and exports DISPLAY once the server accepts connections. Options: the
# screen's size and depth (default 1280x1024x24).
iniciar_tela_privada() {
  _iniciar_servidor_com_endereco Xvfb -displayfd 3 -screen 0 "${1:-1280x1024x24}" -noreset -nolisten tcp
  if [ -z "$PRIMEIRA_LINHA" ]; then
    echo "o Xvfb não abriu uma tela" >&2
    return 1
  fi
  export DISPLAY=":$PRIMEIRA_LINHA"
  unset WAYLAND_DISPLAY XAUTHORITY
}

# Starts a session bus of its own and exports DBUS_SESSION_BUS_ADDRESS. The
# accessibility bus that GTK asks for is started by this bus on demand.
iniciar_dbus_privado() {
  _iniciar_servidor_com_endereco dbus-daemon --session --nofork --nopidfile --print-address=3
  if [ -z "$PRIMEIRA_LINHA" ]; then
    echo "o dbus-daemon não abriu uma sessão" >&2
    return 1
  fi
  export DBUS_SESSION_BUS_ADDRESS="$PRIMEIRA_LINHA"
}
