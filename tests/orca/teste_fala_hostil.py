#!/usr/bin/python3
"""The window never waits on the desktop's buses or speech server:

    teste_fala_hostil.py --lumiral EXE --ping PING --sonda SONDA

The real program (nothing beside it, so it speaks through speech-dispatcher
while a screen reader runs) under X with openbox, in private namespaces with
a D-Bus session, an accessibility bus whose ScreenReaderEnabled flag is on,
and each case's hostile server from servidores_hostis.py. Whatever the
server does, the window appears and answers _NET_WM_PING after the keys
that make it speak; a server that answers at last hears every text, in
order; a window closed while the server is silent ends the process. The
same speech, through the probe SONDA, against a server that stops reading in
the middle of a long text, and one that stays silent while far more texts
come than may wait (the newest are kept). The time limits here only tell a hung program
from a working one; how fast it answers is measured by bench/.
"""

import argparse
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile

_AQUI = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, _AQUI)
import sessao_orca  # noqa: E402
import bancada  # noqa: E402
from bancada import Falha, esperar  # noqa: E402

SAUDACAO = "Lumiral iniciado. Digite um endereço IP."
LIMPOS = "Campos limpos."
# Each Alt+L is one more text spoken.
TECLAS_FALADAS = 3
PROCESSOS_DO_USUARIO = 3000
# More texts than the program keeps waiting for a silent server.
TEXTOS_DEMAIS = 300
# How long a hung program is waited for before the case fails: far past
# what a sanitizer build on a loaded machine needs (its leak check at the end
# takes seconds), far short of "for ever".
LIMITE_JANELA = 60
LIMITE_PING_MS = 10000
LIMITE_FIM = 30


class Rig:
    def __init__(self, opcoes):
        self.opcoes = opcoes
        self.pasta = tempfile.mkdtemp(prefix="lumiral-fala-hostil-")
        self._processos = []
        self.casos = 0
        casa = os.path.join(self.pasta, "casa")
        tempo = os.path.join(self.pasta, "run")
        os.makedirs(casa)
        os.makedirs(tempo, mode=0o700)
        self.ambiente = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": casa,
            "XDG_RUNTIME_DIR": tempo,
            "DBUS_SESSION_BUS_ADDRESS": os.environ["DBUS_SESSION_BUS_ADDRESS"],
            "GSETTINGS_BACKEND": "memory",
            "LANG": "C.UTF-8",
            "TMPDIR": self.pasta,
        }
        for chave in ("ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS", "TSAN_OPTIONS"):
            if chave in os.environ:
                self.ambiente[chave] = os.environ[chave]

        def com_tela(display):
            self.ambiente["DISPLAY"] = display
            return self.ambiente

        bancada.iniciar_tela(self._processos, com_tela)
        self.endereco_a11y = bancada.iniciar_barramento_acessivel(self._processos, self.ambiente)
        # A screen reader runs: told by the flag, not by a process that the
        # machine's other tests could see.
        self._dbus_send("org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status",
                        "string:ScreenReaderEnabled", "variant:boolean:true")

    def _iniciar(self, comando, **opcoes):
        opcoes.setdefault("stdout", subprocess.DEVNULL)
        opcoes.setdefault("stderr", subprocess.DEVNULL)
        opcoes.setdefault("stdin", subprocess.DEVNULL)
        processo = subprocess.Popen(comando, env=opcoes.pop("env", self.ambiente),
                                    **opcoes)
        self._processos.append(processo)
        return processo

    def _dbus_send(self, *argumentos):
        saida = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                                *argumentos], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                               timeout=10, env=self.ambiente)
        if saida.returncode != 0:
            raise Falha(f"dbus-send {argumentos[0]} falhou")
        return saida.stdout

    def caminho(self, *nomes):
        return os.path.join(self.pasta, *nomes)

    def servidor(self, *argumentos, ambiente=None):
        """A hostile server of servidores_hostis.py, once it listens."""
        processo = self._iniciar([sys.executable, os.path.join(_AQUI, "servidores_hostis.py"), *argumentos],
                                 stdout=subprocess.PIPE, env=dict(self.ambiente, **(ambiente or {})))
        if bancada._ler_linha(processo.stdout, 20, f"o servidor {argumentos[0]} {argumentos[1:2]}") != "pronto":
            raise Falha(f"o servidor {argumentos} não ficou pronto")
        return processo

    def dbus_privado(self):
        """Another session bus, for a case to put a server of its own on."""
        return bancada.iniciar_sessao_dbus(self._processos, self.ambiente)

    def muitos_processos(self, quantos):
        """`quantos` sleeping processes of this user, in a group of their own."""
        grupo = self._iniciar(["sh", "-c", f"i=0; while [ $i -lt {quantos} ]; do sleep 600 & i=$((i+1)); done; "
                                           "echo pronto; wait"], stdout=subprocess.PIPE, start_new_session=True)
        if bancada._ler_linha(grupo.stdout, 60, f"{quantos} processos") != "pronto":
            raise Falha("os processos não começaram")
        return grupo

    def parar_grupo(self, grupo):
        try:
            os.killpg(grupo.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        grupo.wait()

    def programa(self, ambiente_extra):
        ambiente = dict(self.ambiente, AT_SPI_BUS_ADDRESS=self.endereco_a11y, **ambiente_extra)
        processo = self._iniciar([self.opcoes.lumiral], env=ambiente, cwd=self.pasta,
                                 stderr=open(self.caminho("programa-erros.txt"), "ab"))

        def janela():
            if processo.poll() is not None:
                raise Falha(f"o programa terminou ({processo.returncode})")
            codigo, saida = bancada._executar("xdotool", "search", "--onlyvisible", "--pid", str(processo.pid),
                                              "--name", "^Lumiral Acessível$")
            return saida.split()[0] if codigo == 0 and saida.split() else None

        return processo, esperar(janela, LIMITE_JANELA, "a janela do programa")

    def teclar(self, janela, *teclas):
        subprocess.run(["xdotool", "windowactivate", "--sync", janela], timeout=10, env=self.ambiente,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        subprocess.run(["xdotool", "key", "--clearmodifiers", "--delay", "150", *teclas], check=True, timeout=10, env=self.ambiente)

    def ping(self, janela):
        saida = subprocess.run([self.opcoes.ping, janela, str(LIMITE_PING_MS)], stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE, text=True, timeout=LIMITE_PING_MS / 1000 + 10,
                               env=self.ambiente)
        if saida.stdout.strip() == "sem resposta":
            raise Falha(f"a janela não respondeu a _NET_WM_PING em {LIMITE_PING_MS} ms: o programa está parado")
        if saida.returncode != 0 or saida.stdout.strip() != "respondeu":
            raise Falha(f"o ping terminou com {saida.returncode}: {saida.stdout}{saida.stderr[-3000:]}")

    def fechar(self, processo, janela):
        subprocess.run(["wmctrl", "-i", "-c", janela], timeout=10, env=self.ambiente)
        try:
            codigo = processo.wait(timeout=LIMITE_FIM)
        except subprocess.TimeoutExpired:
            # The threads' stacks, where gdb is installed, say where it hangs.
            pilhas = ""
            if shutil.which("gdb"):
                pilhas = subprocess.run(["gdb", "-p", str(processo.pid), "-batch", "-ex", "thread apply all bt"],
                                        stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True).stdout
            raise Falha(f"o processo não terminou {LIMITE_FIM} s depois de fechada a janela\n{pilhas}")
        if codigo != 0:
            erros = open(self.caminho("programa-erros.txt"), encoding="utf-8", errors="replace").read()
            raise Falha(f"o programa terminou com {codigo}: {erros[-3000:]}")

    def encerrar(self):
        bancada.encerrar_processos(self._processos)
        shutil.rmtree(self.pasta, ignore_errors=True)


def textos(registro):
    try:
        with open(registro, encoding="utf-8") as entrada:
            return [json.loads(linha) for linha in entrada if linha.strip()]
    except FileNotFoundError:
        return []


# ---------------------------------------------------------------------------
# The window

def caso_janela(rig, nome, barramento=None, acessibilidade_muda=False, processos=0, fala=None, fim="liberar"):
    """One start of the program against one hostile setting.

    barramento: mode of the session bus stand-in ("mudo", "sem-hello"), or
        None for the real one.
    acessibilidade_muda: the session bus is another real one on which
        org.a11y.Bus never answers.
    processos: sleeping processes of this user meanwhile.
    fala: mode of the speech server stand-in; None when the case is about the
        bus (no screen reader can be told: nothing is spoken).
    fim: "liberar" (the server answers at last: every text heard in order) or
        "fechar" (the window is closed while the server is still silent).
    """
    ambiente = {}
    grupo = None
    servidores = []
    # Short names: a Unix socket's path has room for 107 bytes.
    rig.casos += 1
    registro = rig.caminho(f"{rig.casos}.jsonl")
    try:
        if barramento:
            soquete = rig.caminho(f"{rig.casos}-barramento.sock")
            servidores.append(rig.servidor("barramento", barramento, soquete))
            ambiente["DBUS_SESSION_BUS_ADDRESS"] = f"unix:path={soquete}"
        if acessibilidade_muda:
            endereco = rig.dbus_privado()
            servidores.append(rig.servidor("acessibilidade", ambiente={"DBUS_SESSION_BUS_ADDRESS": endereco}))
            ambiente["DBUS_SESSION_BUS_ADDRESS"] = endereco
        if fala:
            soquete = rig.caminho(f"{rig.casos}-fala.sock")
            servidores.append(rig.servidor("fala", fala, soquete, "--registro", registro))
            ambiente["SPEECHD_ADDRESS"] = f"unix_socket:{soquete}"
        if processos:
            grupo = rig.muitos_processos(processos)

        programa, janela = rig.programa(ambiente)
        rig.teclar(janela, *["alt+l"] * TECLAS_FALADAS)
        rig.ping(janela)
        if fala and fim == "liberar":
            servidores[-1].send_signal(signal.SIGUSR1)
            esperado = [SAUDACAO] + [LIMPOS] * TECLAS_FALADAS
            esperar(lambda: len(textos(registro)) >= len(esperado), 30,
                    f"os textos chegarem ao servidor de fala (chegaram: {textos(registro)})")
            bancada.conferir(textos(registro), esperado, "os textos que o servidor de fala recebeu")
        rig.fechar(programa, janela)
    finally:
        if grupo:
            rig.parar_grupo(grupo)
        for servidor in servidores:
            bancada.parar(servidor)


CASOS_JANELA = [
    ("barramento de sessão que aceita e nunca escreve", dict(barramento="mudo")),
    ("barramento de sessão que autentica e não responde ao Hello", dict(barramento="sem-hello")),
    ("barramento de acessibilidade que nunca responde a ScreenReaderEnabled", dict(acessibilidade_muda=True)),
    (f"{PROCESSOS_DO_USUARIO} processos do usuário", dict(processos=PROCESSOS_DO_USUARIO, fala="normal")),
    ("servidor de fala que aceita e nunca responde", dict(fala="mudo")),
    ("servidor de fala que nunca confirma um texto", dict(fala="sem-confirmar")),
    ("servidor de fala mudo, janela fechada antes de ele responder", dict(fala="mudo", fim="fechar")),
]


# ---------------------------------------------------------------------------
# The speech alone, through the probe

def falar_e_liberar(sonda, servidor, enviados):
    """The probe speaks each text while the speech server holds back (each
    call must return), then the server is let go (SIGUSR1) and the probe's
    speech must catch up."""
    for texto in enviados:
        sonda.stdin.write((texto + "\n").encode("utf-8"))
        sonda.stdin.flush()
        if bancada._ler_linha(sonda.stdout, 20, "a sonda falar") != "falado":
            raise Falha("a sonda não falou")
    servidor.send_signal(signal.SIGUSR1)
    sonda.stdin.write(b"<esperar>\n")
    sonda.stdin.flush()
    if bancada._ler_linha(sonda.stdout, 40, "a fala ficar em dia") != "em dia":
        raise Falha("a fala não ficou em dia depois que o servidor foi solto")


def caso_texto_longo(rig):
    """A server that stops reading in the middle of a long text: the call
    returns, the next one too, and both arrive in order once it reads again."""
    registro = rig.caminho("texto-longo.jsonl")
    soquete = rig.caminho("texto-longo.sock")
    servidor = rig.servidor("fala", "para-de-ler", soquete, "--registro", registro)
    sonda = rig._iniciar([rig.opcoes.sonda], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                         env=dict(rig.ambiente, SPEECHD_ADDRESS=f"unix_socket:{soquete}"))
    # Far more than a socket's buffers hold.
    longo = "Cidade: " + "São José dos Campos " * 60000
    depois = "Consulta concluída com sucesso."
    try:
        falar_e_liberar(sonda, servidor, (longo, depois))
        recebidos = textos(registro)
        if recebidos != [longo.strip(), depois] and recebidos != [longo, depois]:
            raise Falha(f"o servidor recebeu {len(recebidos)} textos: "
                        f"{[t[:40] + '…' + str(len(t)) for t in recebidos]}")
        # Its end waits on nothing (and a sanitizer's report would show in
        # its status).
        sonda.stdin.close()
        try:
            codigo = sonda.wait(timeout=LIMITE_FIM)
        except subprocess.TimeoutExpired:
            raise Falha(f"a sonda não terminou {LIMITE_FIM} s depois do fim da entrada")
        if codigo != 0:
            raise Falha(f"a sonda terminou com {codigo}")
    finally:
        if not sonda.stdin.closed:
            sonda.stdin.close()
        bancada.parar(sonda)
        bancada.parar(servidor)


def caso_muitos_textos(rig):
    """Far more texts than may wait while the server never answers: the call
    returns for each, and once the server answers it hears the one that was
    being said, then the newest ones, in order, the last one among them."""
    registro = rig.caminho("muitos.jsonl")
    soquete = rig.caminho("muitos.sock")
    servidor = rig.servidor("fala", "mudo", soquete, "--registro", registro)
    sonda = rig._iniciar([rig.opcoes.sonda], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                         env=dict(rig.ambiente, SPEECHD_ADDRESS=f"unix_socket:{soquete}"))
    enviados = [f"Texto {numero}" for numero in range(1, TEXTOS_DEMAIS + 1)]
    try:
        falar_e_liberar(sonda, servidor, enviados)
        recebidos = textos(registro)
        numeros = [int(texto.split()[-1]) for texto in recebidos]
        # The first one taken may be any of the first few: the thread takes
        # it as soon as it can.
        novos = numeros[1:]
        if (not recebidos or numeros[-1] != TEXTOS_DEMAIS or numeros != sorted(set(numeros))
                or novos != list(range(novos[0], TEXTOS_DEMAIS + 1)) or len(numeros) >= TEXTOS_DEMAIS):
            raise Falha(f"o servidor recebeu {numeros}")
    finally:
        sonda.stdin.close()
        bancada.parar(sonda)
        bancada.parar(servidor)


def main():
    argumentos = argparse.ArgumentParser()
    argumentos.add_argument("--lumiral", required=True)
    argumentos.add_argument("--ping", required=True)
    argumentos.add_argument("--sonda", required=True)
    opcoes = argumentos.parse_args()
    for nome in ("lumiral", "ping", "sonda"):
        setattr(opcoes, nome, os.path.abspath(getattr(opcoes, nome)))
    sessao_orca.entrar_na_sessao()

    rig = Rig(opcoes)
    falhas = []
    casos = [(nome, lambda parametros=parametros, nome=nome: caso_janela(rig, nome, **parametros))
             for nome, parametros in CASOS_JANELA]
    casos.append(("servidor de fala que para de ler no meio de um texto longo", lambda: caso_texto_longo(rig)))
    casos.append(("servidor de fala mudo e textos demais à espera", lambda: caso_muitos_textos(rig)))
    try:
        for nome, caso in casos:
            try:
                caso()
                print(f"ok: {nome}", flush=True)
            except Falha as falha:
                falhas.append(nome)
                print(f"FALHOU: {nome}\n  {falha}", flush=True)
    finally:
        rig.encerrar()
    if falhas:
        raise Falha("; ".join(falhas))


if __name__ == "__main__":
    bancada.executar(main)
