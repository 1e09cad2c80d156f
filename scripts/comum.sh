# Shared by the project's scripts: sourced, not run.

# Installs the Debian packages that are not installed yet (as root, or with sudo).
instalar_pacotes() {
  local faltam=()
  local pacote
  for pacote in "$@"; do
    dpkg-query -W -f='${Status}' "$pacote" 2>/dev/null | grep -q 'install ok installed' || faltam+=("$pacote")
  done
  [ ${#faltam[@]} -eq 0 ] && return 0
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  echo "Instalando pacotes: ${faltam[*]}"
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${faltam[@]}"
}

# What building and running the program needs.
PACOTES_PROGRAMA=(cmake g++ make pkg-config libwxgtk3.2-dev libgtk-3-dev libspeechd-dev libcurl4-openssl-dev nlohmann-json3-dev)
# What the Linux test suite needs on top.
PACOTES_TESTES=(libgtest-dev xvfb xauth xdotool xclip openbox wmctrl dbus dbus-x11 iproute2 util-linux
                x11-utils imagemagick python3 orca speech-dispatcher at-spi2-core locales x11-xkb-utils procps)

RAIZ_PROJETO="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
NUCLEOS="$(nproc 2>/dev/null || echo 2)"
