# Compartilhado pelos scripts do projeto: carregado com source, não rodado.

RAIZ_PROJETO="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
NUCLEOS="$(nproc 2>/dev/null || echo 2)"

# O Python rodado pelos scripts e pelos testes não grava bytecode na cópia do
# projeto.
export PYTHONDONTWRITEBYTECODE=1

# O que compilar e rodar o programa exige (o python3 desenha o ícone e tira
# do banco de dados do Unicode, o unicode-data, as propriedades dos
# caracteres).
PACOTES_PROGRAMA=(cmake g++ make pkg-config python3 libwxgtk3.2-dev libgtk-3-dev libspeechd-dev libcurl4-openssl-dev
                  nlohmann-json3-dev unicode-data)
# O que a etapa do pacote Debian exige a mais para construí-lo e conferi-lo:
# o build-essential, que toda construção de pacote pressupõe, as ferramentas
# do debhelper e a hardening-check (devscripts); o dpkg-checkbuilddeps
# confere que está tudo o que debian/control pede.
PACOTES_PACOTE=(build-essential dpkg-dev debhelper devscripts)
# O que a suíte de testes do Linux exige a mais. O at-spi2-core dá ao GTK o
# seu barramento de acessibilidade (sem ele, cada teste da janela acusa um
# vazamento); desktop-file-utils e appstream conferem a entrada do menu e a
# metainfo; o lintian confere o pacote Debian, e o xprop (x11-utils), a classe
# da janela. O mutter e o kwin-x11 (com as decorações do breeze) são os
# gerenciadores de janelas do GNOME e do KDE nos testes da geometria.
PACOTES_TESTES=(libgtest-dev xvfb xauth xdotool xclip openbox wmctrl dbus dbus-x11 at-spi2-core
                iproute2 util-linux x11-utils imagemagick python3
                "${PACOTES_PACOTE[@]}" file desktop-file-utils appstream lintian
                orca speech-dispatcher locales x11-xkb-utils procps gir1.2-gtk-3.0
                mutter kwin-x11 breeze)

# Uma cópia dos arquivos do projeto em DESTINO (criada, vazia): os que o git
# conhece ou acrescentaria, ou, fora de um repositório do git (um tar.gz
# extraído), tudo menos o que as construções deixam na árvore.
#   copiar_fontes DESTINO
copiar_fontes() {
  local destino=$1
  mkdir -p "$destino"
  if git -C "$RAIZ_PROJETO" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    (cd "$RAIZ_PROJETO" && git ls-files -z --cached --others --exclude-standard \
       | while IFS= read -r -d '' arquivo; do [ -f "$arquivo" ] && printf '%s\0' "$arquivo"; done \
       | tar --null -T - -cf -) | tar -xf - -C "$destino"
  else
    (cd "$RAIZ_PROJETO" && tar --exclude-vcs --exclude='./build*' --exclude='./obj-*' \
       --exclude=./debian/lumiral --exclude=./debian/.debhelper --exclude=./debian/tmp -cf - .) \
      | tar -xf - -C "$destino"
  fi
}

# Cada instalação leva no seu comando uma marca, que o apt guarda com ele em
# /var/log/apt/history.log: quem a fez (programa: scripts/abrir.sh; testes: o
# comando de testes e as suas etapas; windows: scripts/construir-windows.sh
# sozinho). scripts/remover-instalados.sh MARCA tira depois só o que foi
# instalado com ela.
export LUMIRAL_INSTALACAO="${LUMIRAL_INSTALACAO:-testes}"
opcao_marca_instalacao() { printf '%s' "-o Lumiral::Instalacao=$LUMIRAL_INSTALACAO"; }

# Quanto o apt espera por outro apt que está rodando (num desktop, as
# atualizações automáticas) antes de desistir.
ESPERA_APT_S=600
# O apt-get com essa espera pela trava do dpkg (o apt-get update não a
# respeita: atualizar_listas_apt espera por ele).
APT_GET=(apt-get -o "DPkg::Lock::Timeout=$ESPERA_APT_S")

# O comando que instala uma lista de pacotes, como o usuário root o digita.
comando_instalar() {
  printf 'apt-get update && apt-get install -y --no-install-recommends %s' "$(opcao_marca_instalacao)"
  printf ' %s' "$@"
}

# Escreve, um por linha, os pacotes do Debian desta lista que não estão
# instalados.
pacotes_que_faltam() {
  local pacote
  for pacote in "$@"; do
    dpkg-query -W -f='${Status}' "$pacote" 2>/dev/null | grep -q 'install ok installed' || echo "$pacote"
  done
}

# Baixa as listas de pacotes, uma vez por script, esperando até ESPERA_APT_S
# por outro apt que as esteja baixando. Argumentos: o comando que o torna
# root (sudo), se houver.
_LISTAS_APT_ATUALIZADAS=0
atualizar_listas_apt() {
  [ "$_LISTAS_APT_ATUALIZADAS" -eq 1 ] && return 0
  local erros limite=$((SECONDS + ESPERA_APT_S)) avisou=0
  erros="$(mktemp)"
  until "$@" env LC_ALL=C "${APT_GET[@]}" update -qq 2>"$erros"; do
    if ! grep -q 'Could not get lock' "$erros" || [ "$SECONDS" -ge "$limite" ]; then
      cat "$erros" >&2
      rm -f "$erros"
      return 1
    fi
    if [ "$avisou" -eq 0 ]; then
      echo "Outro apt está baixando as listas de pacotes; esperando por ele (até $ESPERA_APT_S s)..." >&2
      avisou=1
    fi
    sleep 2
  done
  cat "$erros" >&2
  rm -f "$erros"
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
# Com todos instalados, não chama o apt. Outro apt rodando é esperado até
# ESPERA_APT_S.
instalar_pacotes() {
  local faltam=()
  mapfile -t faltam < <(pacotes_que_faltam "$@")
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
  atualizar_listas_apt "${sudo[@]}" || return 1
  # shellcheck disable=SC2046 # a marca são duas palavras: -o e o valor
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive "${APT_GET[@]}" install -y --no-install-recommends \
    $(opcao_marca_instalacao) "${faltam[@]}"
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
# Uma tela X e uma sessão D-Bus privadas, nunca as do usuário.
#
# Quem as monta é tests/bancada, o mesmo dos testes em Python; estas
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
BANCADA_PY="$RAIZ_PROJETO/tests/bancada"
# O status com que tests/bancada --rede diz que aqui não se cria um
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

# Inicia em segundo plano tests/bancada com estas opções, registra-o e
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
