# Shared by the project's scripts: sourced, not run.

RAIZ_PROJETO="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
NUCLEOS="$(nproc 2>/dev/null || echo 2)"

# Python run by the scripts and tests writes no bytecode into the checkout.
export PYTHONDONTWRITEBYTECODE=1

# What building and running the program needs (python3 draws the icon).
PACOTES_PROGRAMA=(cmake g++ make pkg-config python3 libwxgtk3.2-dev libgtk-3-dev libspeechd-dev libcurl4-openssl-dev
                  nlohmann-json3-dev)
# What the Linux test suite needs on top. at-spi2-core gives GTK its
# accessibility bus (without it every window test reports a leak);
# dpkg-dev and file let CPack find the package's dependencies;
# desktop-file-utils and appstream check the menu entry and the metainfo;
# lintian checks the Debian package.
PACOTES_TESTES=(libgtest-dev xvfb xauth xdotool xclip openbox wmctrl dbus dbus-x11 at-spi2-core
                iproute2 util-linux x11-utils imagemagick python3
                dpkg-dev file desktop-file-utils appstream lintian
                orca speech-dispatcher locales x11-xkb-utils procps)

# The command that installs a list of packages, as the root user types it.
comando_instalar() {
  printf 'apt-get update && apt-get install -y --no-install-recommends'
  printf ' %s' "$@"
}

# Fetches the package lists, once per script. Arguments: the command that
# makes it root (sudo), if any.
_LISTAS_APT_ATUALIZADAS=0
atualizar_listas_apt() {
  [ "$_LISTAS_APT_ATUALIZADAS" -eq 1 ] && return 0
  "$@" apt-get update -qq
  _LISTAS_APT_ATUALIZADAS=1
}

# Whether this user may run commands as root through sudo (asking for the
# password only when someone is there to type it).
_pode_usar_sudo() {
  command -v sudo >/dev/null 2>&1 || return 1
  sudo -n true 2>/dev/null && return 0
  [ -t 0 ] || return 1
  sudo -v
}

# Installs the Debian packages that are not installed yet: as root, or with
# sudo. Without either it says what to run as root and stops the script.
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

# When a script runs as root (say, with sudo) in a checkout that belongs to
# someone else, what it created there is handed back to the checkout's owner
# on the way out, so that the owner's next run can write there again.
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
# Uma tela X e uma sessão D-Bus privadas, nunca as do usuário.
#
# Quem as monta é tests/bancada.py, o mesmo dos testes em Python; estas
# funções o chamam. Um script que mostra janelas inicia a sua própria tela e
# o seu próprio barramento de sessão e os para na saída, sejam quais forem o
# DISPLAY e o DBUS_SESSION_BUS_ADDRESS que ele herdou:
#
#   source scripts/comum.sh
#   trap encerrar_processos EXIT     # ou chame-a do trap do próprio script
#   iniciar_tela_privada             # exporta DISPLAY (Xvfb, num número livre)
#   iniciar_openbox                  # o gerenciador de janelas nessa tela
#   iniciar_dbus_privado             # exporta DBUS_SESSION_BUS_ADDRESS
#   iniciar_barramento_acessivel     # exporta AT_SPI_BUS_ADDRESS
#
# Cada chamada inicia mais uma, para que duas execuções de testes lado a lado
# tenham uma tela cada: guarde o DISPLAY depois da primeira e chame de novo.
# Chame-as diretamente, não dentro de $( ), ou os números dos processos se
# perdem. Todo processo iniciado aqui, e todo passado a registrar_processo, é
# parado pelo seu número (na ordem inversa) por encerrar_processos; nada mais
# é tocado.
# ---------------------------------------------------------------------------
PROCESSOS_INICIADOS=()
BANCADA_PY="$RAIZ_PROJETO/tests/bancada.py"
# O status com que tests/bancada.py --rede diz que aqui não se cria um
# namespace (o de teste pulado do ctest).
SEM_BANCADA=77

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

# Inicia em segundo plano tests/bancada.py com estas opções, registra-o e
# exporta as variáveis que ele anuncia quando tudo está pronto. Ele mesmo
# limita cada espera e diz o que faltou; o limite daqui (90 s) só cobre o
# caso de ele travar sem dizer nada.
#   iniciar_bancada OPÇÃO...
iniciar_bancada() {
  local arquivo pid linha _
  arquivo="$(mktemp)"
  /usr/bin/python3 "$BANCADA_PY" "$@" --anunciar 3 3>"$arquivo" >/dev/null &
  pid=$!
  registrar_processo "$pid"
  for _ in $(seq 1800); do
    grep -qx pronto "$arquivo" && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  if ! grep -qx pronto "$arquivo"; then
    rm -f "$arquivo"
    echo "a bancada ($*) não ficou pronta" >&2
    return 1
  fi
  while IFS= read -r linha; do
    [ "$linha" = pronto ] || export "$linha"
  done <"$arquivo"
  rm -f "$arquivo"
}

# Um Xvfb num número de tela que o próprio servidor escolhe; exporta DISPLAY
# quando o servidor já aceita conexões. Opção: o tamanho e a profundidade da
# tela (por padrão, 1280x1024x24).
iniciar_tela_privada() {
  iniciar_bancada --tela "${1:-1280x1024x24}" || return 1
  unset WAYLAND_DISPLAY XAUTHORITY
}

# O openbox na tela do DISPLAY, pronto quando responde como gerenciador de
# janelas. Opção: quantos pixels a área de trabalho perde embaixo, como para
# um painel do desktop.
iniciar_openbox() {
  iniciar_bancada --openbox ${1:+--margem "$1"}
}

# Um barramento de sessão próprio; exporta DBUS_SESSION_BUS_ADDRESS. O
# barramento de acessibilidade que o GTK pede é iniciado por ele, quando pedido.
iniciar_dbus_privado() {
  iniciar_bancada --sessao
}

# O barramento de acessibilidade sobre o barramento de sessão do
# DBUS_SESSION_BUS_ADDRESS, já iniciado; exporta AT_SPI_BUS_ADDRESS.
iniciar_barramento_acessivel() {
  iniciar_bancada --acessibilidade
}
