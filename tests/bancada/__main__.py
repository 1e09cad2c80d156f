"""A bancada pela linha de comando, para os scripts de shell (as funções de
scripts/comum.sh a chamam):

    python3 tests/bancada [--rede] [--casa] [--tela TAMANHO] [--openbox] [--margem N]
                          [--sessao] [--acessibilidade] -- COMANDO [ARGUMENTO...]
    python3 tests/bancada [...] --anunciar DESCRITOR

A primeira forma roda o COMANDO nesse mundo (HOME, XDG_RUNTIME_DIR e as
pastas XDG, DISPLAY, DBUS_SESSION_BUS_ADDRESS e AT_SPI_BUS_ADDRESS
exportados), recolhe os
processos órfãos enquanto ele roda (é o primeiro processo de um namespace de
processos, quando o chamam assim), encerra tudo o que iniciou depois dele e
termina com o status dele. A segunda escreve no DESCRITOR as variáveis,
uma por linha (NOME=valor), e a linha "pronto", e fica até receber SIGTERM
ou SIGINT; então encerra o que iniciou. Sem namespace possível aqui, --rede
termina com 77 (o status de teste pulado do ctest).
"""

import os
import shutil
import signal
import subprocess
import sys
import tempfile

if not __package__:
    # Rodada como pasta: os módulos da bancada e os de tests/ estão um nível acima.
    sys.path[0] = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

from bancada.comum import Falha, encerrar_processos  # noqa: E402
from bancada.mundo import (casa_privada, entrar_no_namespace, iniciar_barramento_acessivel,  # noqa: E402
                           iniciar_gerenciador_de_janelas, iniciar_sessao_dbus, iniciar_xvfb, preparar_rede)


def _opcoes_da_linha_de_comando(argumentos):
    import argparse
    analisador = argparse.ArgumentParser(prog="bancada", description=__doc__.split("\n\n")[0])
    analisador.add_argument("--rede", action="store_true",
                            help="namespace de rede e de montagem próprio, com o nome do serviço em 127.0.0.1")
    analisador.add_argument("--casa", action="store_true",
                            help="um HOME e um XDG_RUNTIME_DIR próprios, numa pasta apagada no fim")
    analisador.add_argument("--tela", metavar="TAMANHO", help="uma tela Xvfb própria (como 1280x1024x24)")
    analisador.add_argument("--openbox", action="store_true", help="o openbox na tela (a de --tela, ou DISPLAY)")
    analisador.add_argument("--margem", type=int, metavar="N",
                            help="com --openbox: N pixels a menos embaixo na área de trabalho")
    analisador.add_argument("--sessao", action="store_true", help="um barramento de sessão D-Bus próprio")
    analisador.add_argument("--acessibilidade", action="store_true",
                            help="o barramento de acessibilidade (no barramento de --sessao, ou no do ambiente)")
    analisador.add_argument("--anunciar", type=int, metavar="DESCRITOR",
                            help="escreve as variáveis no DESCRITOR e fica até SIGTERM, em vez de rodar um comando")
    analisador.add_argument("comando", nargs=argparse.REMAINDER)
    opcoes = analisador.parse_args(argumentos)
    if opcoes.comando[:1] == ["--"]:
        opcoes.comando = opcoes.comando[1:]
    if (opcoes.anunciar is None) == (not opcoes.comando):
        analisador.error("dê um COMANDO depois de --, ou --anunciar DESCRITOR")
    if opcoes.margem is not None and not opcoes.openbox:
        analisador.error("--margem só vale com --openbox")
    return opcoes


def _terminar_com_sinal(numero, _quadro):
    raise SystemExit(128 + numero)


def _principal(argumentos):
    opcoes = _opcoes_da_linha_de_comando(argumentos)
    if opcoes.rede:
        entrar_no_namespace()
    processos = []
    # Só a casa, o arquivo hosts e a configuração do openbox com margens vão
    # para uma pasta.
    precisa_de_pasta = opcoes.casa or opcoes.rede or opcoes.margem is not None
    pasta = tempfile.mkdtemp(prefix="lumiral-bancada-") if precisa_de_pasta else None
    signal.signal(signal.SIGTERM, _terminar_com_sinal)
    signal.signal(signal.SIGINT, _terminar_com_sinal)
    try:
        variaveis = {}
        if opcoes.rede:
            preparar_rede(pasta)
        if opcoes.casa:
            # Antes de tudo: o que a bancada inicia já roda nesta casa.
            variaveis.update(casa_privada(pasta))
            os.environ.update(variaveis)
        if opcoes.tela:
            variaveis["DISPLAY"] = iniciar_xvfb(processos, opcoes.tela)
            os.environ.pop("WAYLAND_DISPLAY", None)
            os.environ.pop("XAUTHORITY", None)
        os.environ.update(variaveis)
        if opcoes.openbox:
            if not os.environ.get("DISPLAY"):
                raise Falha("--openbox sem tela: dê --tela ou DISPLAY")
            iniciar_gerenciador_de_janelas(processos, dict(os.environ), opcoes.margem, pasta)
        if opcoes.sessao:
            variaveis["DBUS_SESSION_BUS_ADDRESS"] = iniciar_sessao_dbus(processos)
            os.environ.update(variaveis)
        if opcoes.acessibilidade:
            if not os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
                raise Falha("--acessibilidade sem barramento de sessão: dê --sessao ou DBUS_SESSION_BUS_ADDRESS")
            variaveis["AT_SPI_BUS_ADDRESS"] = iniciar_barramento_acessivel(processos, dict(os.environ))
            os.environ.update(variaveis)
        if opcoes.anunciar is not None:
            linhas = "".join(f"{nome}={valor}\n" for nome, valor in variaveis.items()) + "pronto\n"
            os.write(opcoes.anunciar, linhas.encode("utf-8"))
            os.close(opcoes.anunciar)
            while True:
                signal.pause()
        return _rodar_e_recolher(processos, opcoes.comando)
    except Falha as falha:
        print(f"bancada: {falha}", file=sys.stderr)
        return 1
    finally:
        signal.signal(signal.SIGTERM, signal.SIG_IGN)
        signal.signal(signal.SIGINT, signal.SIG_IGN)
        encerrar_processos(processos)
        if pasta:
            shutil.rmtree(pasta, ignore_errors=True)


def _rodar_e_recolher(processos, comando):
    """Roda o comando (o último de `processos`, o primeiro a ser parado) e
    devolve o seu status (128 + o sinal que o matou). Enquanto espera,
    recolhe todo filho que termina: no primeiro processo de um namespace de
    processos, os órfãos do namespace passam a ser dele, e nenhum fica
    zumbi."""
    try:
        filho = subprocess.Popen(comando)
    except OSError as erro:
        raise Falha(f"não consegui rodar {comando[0]}: {erro}") from None
    processos.append(filho)
    while True:
        try:
            pid, estado = os.wait()
        except ChildProcessError:
            return filho.wait()
        if pid == filho.pid:
            filho.returncode = os.waitstatus_to_exitcode(estado)
            codigo = filho.returncode
            return 128 - codigo if codigo < 0 else codigo


if __name__ == "__main__":
    sys.exit(_principal(sys.argv[1:]))
