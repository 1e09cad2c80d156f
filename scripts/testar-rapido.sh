#!/usr/bin/env bash
# A via rápida de quem contribui: compila (em build/rapido) e roda os testes
# que não precisam de root, do Wine nem do Orca: base/, a consulta com o
# serviço falso, a fala com as bibliotecas substitutas e a janela de verdade
# dentro do processo de teste. A suíte inteira é scripts/testar.sh.
#
#   bash scripts/testar-rapido.sh [OPÇÃO DO CTEST...]
#
# Rode-o como você mesmo. Não usa sudo nem instala nada: diz quais pacotes do
# Debian faltam e para. Os testes da janela e da fala rodam cada um num
# namespace de processos só dele (tests/isolado.sh), o que, sem root, pede os
# namespaces de usuário que o Debian 12 já traz ligados.
set -euo pipefail
source "$(dirname "$0")/comum.sh"
cd "$RAIZ_PROJETO"

PACOTES_RAPIDO=("${PACOTES_PROGRAMA[@]}" libgtest-dev xvfb xclip x11-utils dbus at-spi2-core util-linux)
# Os testes da via rápida, pelo nome no ctest; de fora, os que escondem a
# libcurl num namespace de montagem, o que só o root pode.
SELECAO='^(base|lookup|servico_falso|speech)\.|^ui(\.hostil)?$'
SO_COM_ROOT='^lookup\.(sem_cliente_http\.escondida|libcurl_em_outra_pasta)$'

mapfile -t faltam < <(pacotes_que_faltam "${PACOTES_RAPIDO[@]}")
if [ ${#faltam[@]} -gt 0 ]; then
  echo "Faltam pacotes do Debian: ${faltam[*]}" >&2
  echo "Instale-os uma vez como root (com sudo, ou com su -c '...', que pede a senha do root):" >&2
  echo "  $(comando_instalar "${faltam[@]}")" >&2
  echo "e rode de novo, como você mesmo: bash scripts/testar-rapido.sh" >&2
  exit 1
fi
if ! bash tests/isolado.sh true; then
  echo "A via rápida precisa de um namespace de processos para cada teste da janela e da fala." >&2
  exit 1
fi

construcao="$RAIZ_PROJETO/build/rapido"
# Os testes fora de tests/isolado.sh também ficam longe da tela e da sessão
# do usuário; o que se constrói fica do dono da cópia, mesmo com sudo.
trap 'encerrar_processos; devolver_ao_dono "$construcao"' EXIT
inicio=$SECONDS
cmake -S . -B "$construcao" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON >/dev/null
cmake --build "$construcao" -j"$NUCLEOS"
echo "construção: $((SECONDS - inicio)) s"

iniciar_tela_privada
iniciar_dbus_privado
bash scripts/ctest-completo.sh --test-dir "$construcao" --output-on-failure -j"$NUCLEOS" --timeout 300 \
  -R "$SELECAO" -E "$SO_COM_ROOT" "$@"
echo "via rápida: $((SECONDS - inicio)) s"
