"""The bench on which the real program runs as a user would meet it.

A private network and mount namespace (unshare) whose loopback is up and
whose /etc/hosts sends the geolocation service's host name to 127.0.0.1,
where the fake service listens on port 80; a private X display (Xvfb) with
openbox as window manager, so that the window manager's close and Alt+F4
work as on a desktop; and copies of the program and of the recording speech
library side by side in a temporary folder.

Every wait polls its condition against a deadline. Standard library only, so
that Debian's /usr/bin/python3 runs it as it is.
"""

import os
import re
import select
import shutil
import subprocess
import sys
import tempfile
import time

SEM_BANCADA = 77  # ctest's SKIP_RETURN_CODE: no namespace can be made here

HOST_SERVICO = "ip-api.com"
TITULO = "Lumiral Acessível"
NOME_BIBLIOTECA = "nvdaControllerClient64.dll"
_MARCA_DENTRO = "LUMIRAL_BANCADA_DENTRO"

# What a sanitizer prints when it finds something.
_RELATORIO_SANITIZADOR = re.compile(
    r"(AddressSanitizer|LeakSanitizer|ThreadSanitizer|MemorySanitizer|UndefinedBehaviorSanitizer)"
    r"|runtime error:")


class Falha(Exception):
    """A check of the bench or of the program did not hold."""


def entrar_no_namespace(opcoes=(), envoltorio=(), ambiente=None):
    """Runs this very script again inside a new network and mount namespace
    and ends with its exit status; returns at once when already inside.
    `opcoes` are more options of unshare, `envoltorio` a command that runs
    the script, and `ambiente` its environment (by default this one)."""
    if os.environ.get(_MARCA_DENTRO) == "1":
        return
    comando = ["unshare", "--net", "--mount", *opcoes, "--fork"]
    if os.geteuid() != 0:
        comando.append("--map-root-user")
    sonda = subprocess.run(comando + ["true"], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if sonda.returncode != 0:
        print(f"sem namespace privado aqui ({sonda.stderr.strip()}): teste pulado")
        sys.exit(SEM_BANCADA)
    ambiente = dict(os.environ if ambiente is None else ambiente, **{_MARCA_DENTRO: "1"})
    sys.exit(subprocess.run(comando + [*envoltorio, sys.executable] + sys.argv, env=ambiente).returncode)


def esperar(condicao, limite, o_que, intervalo=0.02):
    """Polls `condicao` until it gives something true and returns that, or
    fails after `limite` seconds."""
    prazo = time.monotonic() + limite
    while True:
        valor = condicao()
        if valor:
            return valor
        if time.monotonic() >= prazo:
            raise Falha(f"esperei {limite} s por {o_que}")
        time.sleep(intervalo)


def ler_falas(arquivo):
    """What the recording library received, in order (escapes undone)."""
    try:
        with open(arquivo, "rb") as entrada:
            linhas = entrada.read().decode("utf-8").split("\n")[:-1]
    except FileNotFoundError:
        return []
    trocas = {"n": "\n", "r": "\r"}
    return [re.sub(r"\\(.)", lambda m: trocas.get(m.group(1), m.group(1)), linha) for linha in linhas]


def ler_linhas(arquivo):
    try:
        with open(arquivo, "rb") as entrada:
            return entrada.read().decode("utf-8").split("\n")[:-1]
    except FileNotFoundError:
        return []


def relatorio_sanitizador(texto):
    """The lines of a sanitizer's report in a program's error output."""
    return [linha for linha in texto.splitlines() if _RELATORIO_SANITIZADOR.search(linha)]


def _executar(*comando, limite=10):
    resultado = subprocess.run(comando, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=limite)
    return resultado.returncode, resultado.stdout.decode("utf-8", "replace")


def _ler_linha(fluxo, limite, o_que):
    """One line from a child's pipe, within a deadline."""
    prazo = time.monotonic() + limite
    dados = b""
    while not dados.endswith(b"\n"):
        resto = prazo - time.monotonic()
        if resto <= 0 or not select.select([fluxo], [], [], resto)[0]:
            raise Falha(f"esperei {limite} s por {o_que}")
        pedaco = os.read(fluxo.fileno(), 1)
        if not pedaco:
            raise Falha(f"{o_que}: o processo fechou a saída")
        dados += pedaco
    return dados.decode("utf-8").strip()


def parar(processo):
    """Asks a helper process of the bench to end, and kills it if it won't."""
    if processo.poll() is None:
        processo.terminate()
        try:
            processo.wait(timeout=5)
        except subprocess.TimeoutExpired:
            processo.kill()
            processo.wait()


def encerrar_processos(processos):
    """Stops the processes started, the last first."""
    for processo in reversed(processos):
        parar(processo)


def preparar_rede(pasta):
    """Inside a private namespace: loopback up, and the service's host name
    at 127.0.0.1 through a hosts file of its own in `pasta`."""
    subprocess.run(["ip", "link", "set", "lo", "up"], check=True, timeout=10)
    hosts = os.path.join(pasta, "hosts")
    with open(hosts, "w") as saida:
        saida.write(f"127.0.0.1 localhost\n127.0.0.1 {HOST_SERVICO}\n::1 localhost\n")
    # The namespace's mounts are private: this one ends with it.
    subprocess.run(["mount", "--bind", hosts, "/etc/hosts"], check=True, timeout=10)


def _iniciar_xvfb(processos, tela, tentativas=3):
    """An Xvfb that picks a free display itself; returns the display's name.
    Several benches starting at once can reach for the same number, and the
    one that loses exits: it is started again, a few times at most."""
    for tentativa in range(1, tentativas + 1):
        leitura, escrita = os.pipe()
        with tempfile.TemporaryFile() as erros:
            xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(escrita), "-screen", "0", f"{tela}x24",
                                     "-nolisten", "tcp", "-noreset"],
                                    pass_fds=[escrita], stdout=subprocess.DEVNULL, stderr=erros)
            os.close(escrita)
            try:
                with os.fdopen(leitura, "rb", buffering=0) as numero:
                    display = ":" + _ler_linha(numero, 20, "o número da tela do Xvfb")
            except Falha as falha:
                parar(xvfb)
                erros.seek(0)
                if tentativa == tentativas:
                    raise Falha(f"{falha}; o Xvfb disse: {erros.read().decode('utf-8', 'replace')[-2000:]}")
                continue
        processos.append(xvfb)
        return display


def iniciar_tela(processos, ambiente, tela="1280x1024"):
    """A private display of size `tela` with openbox on it; both join
    `processos`. Returns the display's name, also set as this process's
    DISPLAY; `ambiente` gives openbox's environment for that display's name."""
    display = _iniciar_xvfb(processos, tela)
    os.environ["DISPLAY"] = display
    openbox = subprocess.Popen(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL, env=ambiente(display))
    processos.append(openbox)
    esperar(lambda: _executar("wmctrl", "-m")[0] == 0, 20, "o openbox")
    return display


def iniciar_servico(executavel, registro, *opcoes):
    """The fake service on port 80 of the namespace's loopback, recording
    each request line in `registro`; returns its process once it listens."""
    servico = subprocess.Popen([executavel, "--porta", "80", "--endereco", "127.0.0.1",
                                "--registro", registro, *opcoes],
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    try:
        pronto = _ler_linha(servico.stdout, 20, "o serviço falso")
    except Falha:
        servico.kill()
        servico.wait()
        raise
    if pronto != "pronto 80":
        servico.kill()
        servico.wait()
        raise Falha(f"o serviço falso disse {pronto!r}")
    return servico


class Programa:
    """One run of the program's copy."""

    def __init__(self, bancada, executavel, falas, saida_erro, ambiente, argumentos=(), envoltorio=()):
        self.falas = falas
        self._saida_erro = saida_erro
        # The wrapper, if any, must end in exec: the program keeps its pid.
        with open(saida_erro, "wb") as erro:
            self.processo = subprocess.Popen([*envoltorio, executavel, *argumentos], cwd=bancada.pasta, env=ambiente,
                                             stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=erro)
        self.janela = None

    def ouvidas(self):
        return ler_falas(self.falas)

    def esperar_fala(self, quantas, limite=15):
        """The first `quantas` spoken texts, once that many were spoken."""
        esperar(lambda: len(self.ouvidas()) >= quantas or self.processo.poll() is not None,
                limite, f"{quantas} textos falados (ouvidos: {self.ouvidas()})")
        if len(self.ouvidas()) < quantas:
            raise Falha(f"o programa terminou ({self.processo.returncode}) depois de falar {self.ouvidas()}")
        return self.ouvidas()[:quantas]

    def janelas_visiveis(self):
        """The program's mapped top-level windows: X id -> title."""
        codigo, saida = _executar("xdotool", "search", "--onlyvisible", "--pid", str(self.processo.pid))
        return {janela: self.titulo(janela) for janela in (saida.split() if codigo == 0 else [])}

    def esperar_janela(self, limite=20):
        """The X window of the program's frame, once it is mapped: the one
        titled exactly as the program (a message box can be mapped by then
        too, and xdotool's --name also matches its class, "Lumiral")."""

        def procurar():
            if self.processo.poll() is not None:
                raise Falha(f"o programa terminou ({self.processo.returncode}) sem abrir a janela: {self.erros()}")
            return next((janela for janela, nome in self.janelas_visiveis().items() if nome == TITULO), None)

        self.janela = esperar(procurar, limite, "a janela do programa")
        return self.janela

    def titulo(self, janela=None):
        return _executar("xdotool", "getwindowname", janela or self.janela)[1].rstrip("\n")

    def esperar_caixa(self, titulo, limite=15):
        """A message box of the program's with this title, once it is shown."""
        vistas = {}

        def procurar():
            if self.processo.poll() is not None:
                raise Falha(f"o programa terminou ({self.processo.returncode}) sem a caixa \"{titulo}\": "
                            f"{self.erros()}")
            vistas.clear()
            vistas.update(self.janelas_visiveis())
            return next((janela for janela, nome in vistas.items() if janela != self.janela and nome == titulo),
                        None)

        try:
            return esperar(procurar, limite, f"a caixa \"{titulo}\"")
        except Falha as falha:
            raise Falha(f"{falha}; janelas visíveis do programa: {vistas} (a principal: {self.janela}); "
                        f"falas: {self.ouvidas()}") from None

    def fechar_caixa(self, caixa):
        """Presses the box's default button (OK) with Enter."""
        subprocess.run(["xdotool", "windowactivate", "--sync", caixa], check=True, timeout=10)
        self.teclar("Return")
        esperar(lambda: list(self.janelas_visiveis()) == [self.janela], 10, "a caixa fechada")

    def ativar(self):
        """Gives the window the keyboard through the window manager."""
        subprocess.run(["xdotool", "windowactivate", "--sync", self.janela], check=True, timeout=10)

    def teclar(self, *teclas):
        subprocess.run(["xdotool", "key", "--clearmodifiers", *teclas], check=True, timeout=10)

    def digitar(self, texto):
        subprocess.run(["xdotool", "type", "--delay", "15", texto], check=True, timeout=10)

    def fechar_pelo_gerenciador(self):
        """The window manager's close, as a taskbar or title bar gives it."""
        subprocess.run(["wmctrl", "-i", "-c", self.janela], check=True, timeout=10)

    def fechar(self, pelo_gerenciador):
        """The window manager's close, or Alt+F4 on the window."""
        if pelo_gerenciador:
            self.fechar_pelo_gerenciador()
        else:
            self.ativar()
            self.teclar("alt+F4")

    def iniciar_consulta(self, pedidos, esperar_pedido=True, limite_janela=20, limite_pedido=15):
        """Once the window is up and the greeting spoken, types 8.8.8.8 and
        Enter; returns when "Consultando IP. Aguarde." has been spoken and,
        with `esperar_pedido`, when the service's log `pedidos` has the
        request."""
        self.esperar_janela(limite_janela)
        self.esperar_fala(1)
        self.ativar()
        antes = len(ler_linhas(pedidos))
        self.digitar("8.8.8.8")
        self.teclar("Return")
        self.esperar_fala(2)
        if esperar_pedido:
            esperar(lambda: len(ler_linhas(pedidos)) > antes, limite_pedido, "o pedido no serviço")

    def esperar_fim(self, limite):
        """The exit status, once the process ended within `limite` seconds."""
        try:
            return self.processo.wait(timeout=limite)
        except subprocess.TimeoutExpired:
            self.processo.kill()
            self.processo.wait()
            raise Falha(f"o programa não terminou em {limite} s depois de fechado")

    def erros(self):
        with open(self._saida_erro, "rb") as erro:
            return erro.read().decode("utf-8", "replace")

    def encerrar(self):
        if self.processo.poll() is None:
            self.processo.kill()
            self.processo.wait()


class ComPreparo:
    """A `with` block around something that `_preparar` sets up and
    `__exit__` takes down, also when setting up fails half way."""

    def __enter__(self):
        try:
            self._preparar()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self


class Bancada(ComPreparo):
    """Network, display, window manager and fake service; stops them all on
    leaving the `with` block. Call entrar_no_namespace first."""

    def __init__(self, executavel, gravadora, tela="1280x1024"):
        self._tela = tela
        self.pasta = tempfile.mkdtemp(prefix="lumiral-bancada-")
        self._processos = []
        self.display = None
        programa = os.path.join(self.pasta, "programa")
        os.mkdir(programa)
        self.executavel = os.path.join(programa, os.path.basename(executavel))
        shutil.copy2(executavel, self.executavel)
        shutil.copy2(gravadora, os.path.join(programa, NOME_BIBLIOTECA))
        self._execucoes = 0

    def _preparar(self):
        self._preparar_rede()
        self._iniciar_tela()

    def __exit__(self, *_):
        encerrar_processos(self._processos)
        shutil.rmtree(self.pasta, ignore_errors=True)

    def _caminho(self, nome):
        return os.path.join(self.pasta, nome)

    def _preparar_rede(self):
        preparar_rede(self.pasta)

    def _iniciar_tela(self):
        def ambiente(display):
            self.display = display
            return self.ambiente_grafico()

        iniciar_tela(self._processos, ambiente, self._tela)

    def ambiente_grafico(self):
        """The environment of a program on the private display: no session
        bus of the outer world (it can't be reached from here), no
        accessibility bus, no settings daemon."""
        ambiente = {chave: valor for chave, valor in os.environ.items()
                    if chave not in ("DBUS_SESSION_BUS_ADDRESS", "LUMIRAL_TESTE_FALA_ARQUIVO", _MARCA_DENTRO)}
        ambiente.update(DISPLAY=self.display, NO_AT_BRIDGE="1", GSETTINGS_BACKEND="memory")
        return ambiente

    def iniciar_servico(self, executavel, *opcoes):
        """The fake service on port 80 of the namespace's loopback; returns
        the file in which it records each request line."""
        registro = self._caminho("pedidos.txt")
        self._processos.append(iniciar_servico(executavel, registro, *opcoes))
        return registro

    def arquivo(self, nome, conteudo):
        caminho = self._caminho(nome)
        with open(caminho, "wb") as saida:
            saida.write(conteudo.encode("utf-8"))
        return caminho

    def iniciar_programa(self, *argumentos, envoltorio=(), ambiente_extra=None):
        """Starts the program's copy from the bench's folder (not its own),
        with a speech record of its own and the given command-line arguments;
        `envoltorio` is a command that runs it (and execs it), and
        `ambiente_extra` more variables of its environment."""
        self._execucoes += 1
        falas = self._caminho(f"falas-{self._execucoes}.txt")
        ambiente = self.ambiente_grafico()
        ambiente.update(ambiente_extra or {})
        ambiente["LUMIRAL_TESTE_FALA_ARQUIVO"] = falas
        return Programa(self, self.executavel, falas, self._caminho(f"erros-{self._execucoes}.txt"), ambiente,
                        argumentos, envoltorio)


def conferir(obtido, esperado, o_que):
    """Fails with both values shown when they differ."""
    if obtido != esperado:
        raise Falha(f"{o_que}:\n  esperado: {esperado!r}\n  obtido:   {obtido!r}")


def executar(principal):
    """Runs a test script's main; a Falha becomes its message and exit status 1."""
    try:
        principal()
    except Falha as falha:
        print(f"FALHOU: {falha}", file=sys.stderr)
        sys.exit(1)


def ler_area_de_transferencia():
    """The clipboard's text, as another program asks for it."""
    codigo, texto = _executar("xclip", "-o", "-selection", "clipboard", "-t", "UTF8_STRING")
    if codigo != 0:
        raise Falha("o xclip não leu a área de transferência")
    return texto


def capturar(janela, destino, limite=5):
    """A screenshot of the window (PNG, without time stamps), taken once two
    captures of its pixels in a row agree: the window has finished painting."""
    anterior = None
    prazo = time.monotonic() + limite
    while True:
        atual = subprocess.run(["import", "-window", janela, "rgb:-"], stdout=subprocess.PIPE, check=True,
                               timeout=20).stdout
        if atual == anterior or time.monotonic() >= prazo:
            break
        anterior = atual
        time.sleep(0.1)
    subprocess.run(["import", "-window", janela, "-strip", destino], check=True, timeout=20)
