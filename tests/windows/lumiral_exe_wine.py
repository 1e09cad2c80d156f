#!/usr/bin/python3
"""The real lumiral.exe under Wine, as a user on Windows meets it.

    lumiral_exe_wine.py --wine WINE --lumiral EXE --gravadora DLL
                        --gravadora-outra DLL --servico EXE
                        [--prefixo-wine DIR] [--capturas DIR]

Runs on the bench of tests/ponta_a_ponta: a private network and mount
namespace in which the geolocation service's host name points at 127.0.0.1,
where the fake service (itself cross-built, under Wine) listens on port 80;
a private Xvfb display with openbox. Wine's server is started inside that
namespace: Winsock sockets are made by the Wine server, so one started
outside would connect to the outer network. The Wine prefix is one of this
test's own (made on first use), never shared with tests that run outside
the namespace; a server of it left over from an earlier run is stopped
first.

The recording stand-in sits beside lumiral.exe as nvdaControllerClient64.dll
(or, in one check, only the 32-bit build as nvdaControllerClient.dll), and
each check reads what it received.
"""

import argparse
import json
import os
import select
import shutil
import subprocess
import sys
import time
import traceback

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import bancada  # noqa: E402

SAUDACAO = "Lumiral iniciado. Digite um endereço IP."
CONSULTANDO = "Consultando IP. Aguarde."
INVALIDO = "O endereço IP informado é inválido."
SUCESSO = "Consulta concluída com sucesso."
NOME_64 = "nvdaControllerClient64.dll"
NOME_32 = "nvdaControllerClient.dll"

RESPOSTA = {
    "status": "success",
    "query": "200.160.2.3",
    "country": "Brasil",
    "regionName": "São Paulo",
    "city": "São Paulo",
    "zip": "01000-000",
    "lat": -23.5475,
    "lon": -46.63611,
    "timezone": "America/Sao_Paulo",
    "isp": "Provedor Ação Ltda",
    "org": "Organização Índigo",
}
RESUMO = ("Consulta concluída. IP 200.160.2.3. País: Brasil. Região ou estado: São Paulo. Cidade: São Paulo. "
          "Provedor: Provedor Ação Ltda.")
PEDIDO = ("GET /json/200.160.2.3?fields=status%2Cmessage%2Cquery%2Ccountry%2CregionName%2Ccity%2Czip%2Clat"
          "%2Clon%2Ctimezone%2Cisp%2Corg&lang=pt-BR HTTP/1.1")

LIMITE_JANELA_S = 60  # a first start in a fresh Wine prefix is slow
LIMITE_FIM_S = 5      # closing never waits for the network, whose limit is 10 s


def xdotool(*argumentos):
    resultado = subprocess.run(["xdotool", *argumentos], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                               timeout=10)
    return resultado.stdout.decode("utf-8", "replace").split() if resultado.returncode == 0 else []


def janela_ativa():
    ativa = xdotool("getactivewindow")
    return ativa[0] if ativa else None


def ativar(janela):
    """Activates a Wine window through the window manager and waits until
    Wine has taken the keyboard focus, which it does a moment after the
    window manager's activation: keys sent before that are lost."""
    subprocess.run(["xdotool", "windowactivate", "--sync", janela], stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, check=True, timeout=10)
    bancada.esperar(lambda: xdotool("getwindowfocus") == [janela], 10, f"o foco do teclado na janela {janela}")


class ProgramaWine(bancada.Programa):
    """One run of the program's copy under Wine (the Windows process keeps
    the pid of the wine command, so the bench's search by pid works)."""

    def __init__(self, banca, wine, falas, cargas, saida_erro):
        self.falas = falas
        self.cargas = cargas
        self._saida_erro = saida_erro
        ambiente = banca.ambiente_grafico()
        ambiente.update(LUMIRAL_TESTE_FALA_ARQUIVO=falas, LUMIRAL_TESTE_CARGA_ARQUIVO=cargas)
        with open(saida_erro, "wb") as erro:
            self.processo = subprocess.Popen([wine, banca.executavel], cwd=banca.pasta, env=ambiente,
                                             stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=erro)
        self.janela = None

    def esperar_janela(self, limite=20):
        janela = super().esperar_janela(limite)
        # The checks wait on this process: it must be the program itself,
        # not a launcher that started it and went away.
        bancada.conferir(xdotool("getwindowpid", janela), [str(self.processo.pid)], "processo dono da janela")
        return janela

    def ativar(self):
        ativar(self.janela)

    def carregadas(self):
        return [os.path.basename(linha.replace("\\", "/")) for linha in bancada.ler_linhas(self.cargas)]

    def caixa_de_erro(self, limite=15):
        """The "Erro" message box of this process, once it is shown."""
        return bancada.esperar(
            lambda: (xdotool("search", "--all", "--onlyvisible", "--pid", str(self.processo.pid), "--name", "^Erro$")
                     or [None])[0], limite, "a caixa \"Erro\"")


class Verificacoes:
    def __init__(self, opcoes):
        self.opcoes = opcoes
        self.execucoes = 0
        self.aprovadas = 0
        self.falhas = []

    def iniciar(self, banca):
        self.execucoes += 1
        pasta = banca.pasta
        return ProgramaWine(banca, self.opcoes.wine, os.path.join(pasta, f"falas-{self.execucoes}.txt"),
                            os.path.join(pasta, f"cargas-{self.execucoes}.txt"),
                            os.path.join(pasta, f"erros-{self.execucoes}.txt"))

    def captura(self, nome):
        if not self.opcoes.capturas:
            return None
        os.makedirs(self.opcoes.capturas, exist_ok=True)
        return os.path.join(self.opcoes.capturas, nome)

    def rodar(self, nome, funcao, *argumentos):
        try:
            funcao(*argumentos)
        except Exception as erro:  # noqa: BLE001 - every failure is reported, and the others still run
            detalhe = str(erro) if isinstance(erro, bancada.Falha) else traceback.format_exc()
            self.falhas.append(nome)
            print(f"FALHOU {nome}: {detalhe}", flush=True)
        else:
            self.aprovadas += 1
            print(f"ok {nome}", flush=True)

    # -- the checks -------------------------------------------------------

    def erro_e_f6(self, banca):
        """Greeting; an invalid address: its message spoken and the "Erro"
        box; F6 speaks the status line, also with another Windows program
        (Wine's Notepad) in front."""
        programa = self.iniciar(banca)
        notepad = None
        try:
            programa.esperar_janela(LIMITE_JANELA_S)
            bancada.conferir(programa.titulo(), "Lumiral Acessível", "título da janela")
            bancada.conferir(programa.esperar_fala(1), [SAUDACAO], "fala de início")
            bancada.conferir(programa.carregadas(), [NOME_64], "bibliotecas carregadas")
            programa.ativar()
            programa.digitar("abc")
            programa.teclar("Return")
            caixa = programa.caixa_de_erro()
            bancada.conferir(programa.esperar_fala(2), [SAUDACAO, INVALIDO], "fala do erro")
            destino = self.captura("erro-windows.png")
            if destino:
                bancada.capturar("root", destino)
            ativar(caixa)
            programa.teclar("Return")
            bancada.esperar(lambda: not xdotool("search", "--onlyvisible", "--name", "^Erro$"), 10,
                            "a caixa \"Erro\" fechar")

            programa.ativar()
            programa.teclar("F6")
            bancada.conferir(programa.esperar_fala(3)[2], INVALIDO, "F6 com a janela em primeiro plano")

            notepad = subprocess.Popen([self.opcoes.wine, "notepad"], env=banca.ambiente_grafico(),
                                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL)
            janela_notepad = bancada.esperar(
                lambda: (xdotool("search", "--onlyvisible", "--name", "Notepad|Bloco de notas") or [None])[0],
                LIMITE_JANELA_S, "a janela do Bloco de Notas")
            ativar(janela_notepad)
            programa.teclar("F6")
            bancada.conferir(programa.esperar_fala(4)[3], INVALIDO, "F6 com o Bloco de Notas em primeiro plano")
            bancada.conferir(janela_ativa(), janela_notepad, "janela em primeiro plano depois do F6")

            programa.fechar_pelo_gerenciador()
            bancada.conferir(programa.esperar_fim(LIMITE_FIM_S), 0, "status de saída")
        finally:
            if notepad and notepad.poll() is None:
                notepad.kill()
                notepad.wait()
            programa.encerrar()

    def consulta(self, banca, pedidos):
        """A lookup through the program's own libcurl: the exact request, the
        spoken summary with its accents, F6 afterwards."""
        programa = self.iniciar(banca)
        try:
            programa.esperar_janela(LIMITE_JANELA_S)
            programa.esperar_fala(1)
            programa.ativar()
            programa.digitar("200.160.2.3")
            programa.teclar("Return")
            bancada.conferir(programa.esperar_fala(3), [SAUDACAO, CONSULTANDO, RESUMO], "falas da consulta")
            bancada.conferir(bancada.ler_linhas(pedidos)[-1:], [PEDIDO], "pedido recebido pelo serviço")
            destino = self.captura("resultado-windows.png")
            if destino:
                bancada.capturar(programa.janela, destino)
            programa.teclar("F6")
            bancada.conferir(programa.esperar_fala(4)[3], SUCESSO, "F6 depois da consulta")
            programa.ativar()
            programa.teclar("alt+F4")
            bancada.conferir(programa.esperar_fim(LIMITE_FIM_S), 0, "status de saída")
        finally:
            programa.encerrar()

    def fechar_durante_consulta(self, banca, pedidos, pelo_gerenciador):
        """Closing while the service holds the request unanswered: the
        process ends at once, with status 0, and speaks nothing more."""
        programa = self.iniciar(banca)
        try:
            programa.iniciar_consulta(pedidos, limite_janela=LIMITE_JANELA_S)
            programa.fechar(pelo_gerenciador)
            bancada.conferir(programa.esperar_fim(LIMITE_FIM_S), 0, "status de saída")
            bancada.conferir(programa.ouvidas(), [SAUDACAO, CONSULTANDO], "falas")
        finally:
            programa.encerrar()

    def so_a_biblioteca_de_32_bits(self, banca):
        """Only the 32-bit library beside the 64-bit program: it is never
        loaded, nothing is spoken, and the program works."""
        pasta_programa = os.path.dirname(banca.executavel)
        os.remove(os.path.join(pasta_programa, NOME_64))
        shutil.copy2(self.opcoes.gravadora_outra, os.path.join(pasta_programa, NOME_32))
        programa = self.iniciar(banca)
        try:
            programa.esperar_janela(LIMITE_JANELA_S)
            programa.ativar()
            programa.digitar("abc")
            programa.teclar("Return")
            caixa = programa.caixa_de_erro()
            # The message is spoken before its box is shown: by now any
            # bridge would have received both texts.
            bancada.conferir(programa.ouvidas(), [], "falas")
            bancada.conferir(programa.carregadas(), [], "bibliotecas carregadas")
            ativar(caixa)
            programa.teclar("Return")
            programa.fechar_pelo_gerenciador()
            bancada.conferir(programa.esperar_fim(LIMITE_FIM_S), 0, "status de saída")
        finally:
            programa.encerrar()


class ServicoFalso:
    """The cross-built fake service under Wine on port 80 of the
    namespace's loopback, for one group of checks."""

    def __init__(self, opcoes, banca, nome, *argumentos):
        self.pedidos = os.path.join(banca.pasta, f"pedidos-{nome}.txt")
        self.processo = subprocess.Popen(
            [opcoes.wine, opcoes.servico, "--porta", "80", "--endereco", "127.0.0.1", "--registro", self.pedidos,
             *argumentos], env=banca.ambiente_grafico(), stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
            stderr=subprocess.DEVNULL)
        primeira = b""
        prazo = time.monotonic() + LIMITE_JANELA_S
        while not primeira.endswith(b"\n"):
            resto = prazo - time.monotonic()
            if resto <= 0 or not select.select([self.processo.stdout], [], [], resto)[0]:
                self.parar()
                raise bancada.Falha("o serviço falso não disse que estava pronto")
            pedaco = os.read(self.processo.stdout.fileno(), 1)
            if not pedaco:
                self.parar()
                raise bancada.Falha("o serviço falso terminou sem ficar pronto")
            primeira += pedaco
        if primeira.decode("utf-8").strip() != "pronto 80":
            self.parar()
            raise bancada.Falha(f"o serviço falso disse {primeira!r}")

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.parar()

    def parar(self):
        if self.processo.poll() is None:
            self.processo.kill()
            self.processo.wait()


def preparar_wine(prefixo):
    """This test's own prefix, and no Wine server of it running yet: one
    left in another namespace would be reached through its socket file."""
    os.environ["WINEPREFIX"] = prefixo
    os.environ.setdefault("WINEDEBUG", "-all")
    # No installers of Wine's .NET and HTML engines, which would open dialogs.
    os.environ["WINEDLLOVERRIDES"] = "mscoree,mshtml="


def iniciar_servidor_wine(wine, prefixo, ambiente):
    """A persistent Wine server of the test's prefix inside the namespace
    (one left over from an earlier run is stopped first), and the prefix
    made on first use."""
    os.makedirs(prefixo, exist_ok=True)
    subprocess.run(["wineserver", "-k"], env=ambiente, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, timeout=30)
    subprocess.run(["wineserver", "-w"], env=ambiente, timeout=30)
    subprocess.run(["wineserver", "-p"], env=ambiente, check=True, timeout=30)
    if not os.path.exists(os.path.join(prefixo, "system.reg")):
        subprocess.run([wine, "wineboot", "-i"], env=ambiente, stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True, timeout=300)


def main():
    argumentos = argparse.ArgumentParser()
    argumentos.add_argument("--wine", required=True)
    argumentos.add_argument("--lumiral", required=True)
    argumentos.add_argument("--gravadora", required=True)
    argumentos.add_argument("--gravadora-outra", required=True)
    argumentos.add_argument("--servico", required=True)
    argumentos.add_argument("--prefixo-wine", required=True)
    argumentos.add_argument("--capturas")
    opcoes = argumentos.parse_args()
    bancada.entrar_no_namespace()
    prefixo = os.path.abspath(opcoes.prefixo_wine)
    preparar_wine(prefixo)

    verificacoes = Verificacoes(opcoes)
    try:
        with bancada.Bancada(opcoes.lumiral, opcoes.gravadora) as banca:
            iniciar_servidor_wine(opcoes.wine, prefixo, banca.ambiente_grafico())
            corpo = banca.arquivo("resposta.json", json.dumps(RESPOSTA, ensure_ascii=False))
            with ServicoFalso(opcoes, banca, "respostas", "--corpo-arquivo", corpo) as servico:
                verificacoes.rodar("erro_e_f6", verificacoes.erro_e_f6, banca)
                verificacoes.rodar("consulta", verificacoes.consulta, banca, servico.pedidos)
            with ServicoFalso(opcoes, banca, "calado", "--nunca-responder") as servico:
                verificacoes.rodar("fechar_durante_consulta_pelo_gerenciador",
                                   verificacoes.fechar_durante_consulta, banca, servico.pedidos, True)
                verificacoes.rodar("fechar_durante_consulta_com_alt_f4", verificacoes.fechar_durante_consulta,
                                   banca, servico.pedidos, False)
            verificacoes.rodar("so_a_biblioteca_de_32_bits", verificacoes.so_a_biblioteca_de_32_bits, banca)
    finally:
        subprocess.run(["wineserver", "-k"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=30)
    print(f"lumiral.exe no Wine: {verificacoes.aprovadas} passed, {len(verificacoes.falhas)} failed")
    return 1 if verificacoes.falhas else 0


if __name__ == "__main__":
    sys.exit(main())
