#!/usr/bin/python3
"""A bancada dos testes: o único lugar que monta o mundo à parte em que o
programa de verdade roda, para os testes em Python e para os scripts de shell.

- Um namespace de rede e de montagem só dele (unshare), com a interface de
  loopback ligada e um arquivo hosts próprio montado sobre /etc/hosts, que
  manda o nome do serviço de geolocalização para 127.0.0.1, onde o serviço
  falso escuta na porta 80.
- Uma tela X própria (Xvfb, num número que ele mesmo escolhe) e, nela, o
  openbox como gerenciador de janelas, para que o fechamento pelo
  gerenciador e o Alt+F4 funcionem como num desktop; opcionalmente com
  margens, que fazem as vezes de um painel do desktop (_NET_WORKAREA).
- Um barramento de sessão D-Bus próprio e, onde o teste o usa, o barramento
  de acessibilidade sobre ele.
- Cópias do programa e da biblioteca de fala gravadora lado a lado numa
  pasta temporária (Bancada).

Os scripts de shell usam a mesma bancada pela linha de comando (as funções
de scripts/comum.sh a chamam):

    bancada.py [--rede] [--casa] [--tela TAMANHO] [--openbox] [--margem N]
               [--sessao] [--acessibilidade] -- COMANDO [ARGUMENTO...]
    bancada.py [...] --anunciar DESCRITOR

A primeira forma roda o COMANDO nesse mundo (HOME, XDG_RUNTIME_DIR e as
pastas XDG, DISPLAY, DBUS_SESSION_BUS_ADDRESS e AT_SPI_BUS_ADDRESS
exportados), recolhe os
processos órfãos enquanto ele roda (é o primeiro processo de um namespace de
processos, quando o chamam assim), encerra tudo o que iniciou depois dele e
termina com o status dele. A segunda escreve no DESCRITOR as variáveis,
uma por linha (NOME=valor), e a linha "pronto", e fica até receber SIGTERM
ou SIGINT; então encerra o que iniciou. Sem namespace possível aqui, --rede
termina com 77 (o status de teste pulado do ctest).

Toda espera confere a sua condição contra um prazo e, vencido o prazo, diz
o que esperava. Só a biblioteca padrão, para que o /usr/bin/python3 do
Debian rode este arquivo como ele é.
"""

import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import relatorio_sanitizador as sanitizador
from textos_esperados import TITULO_JANELA as TITULO

SEM_BANCADA = 77  # o SKIP_RETURN_CODE do ctest: aqui não se cria namespace

HOST_SERVICO = "ip-api.com"
NOME_BIBLIOTECA = "nvdaControllerClient64.dll"
TELA_PADRAO = "1280x1024"
_MARCA_DENTRO = "LUMIRAL_BANCADA_DENTRO"
_LANCADOR_ACESSIBILIDADE = "/usr/libexec/at-spi-bus-launcher"
_CONFIGURACAO_OPENBOX = "/etc/xdg/openbox/rc.xml"


class Falha(Exception):
    """Uma verificação da bancada ou do programa não se confirmou."""


def entrar_no_namespace(opcoes=(), envoltorio=(), ambiente=None):
    """Roda este mesmo script de novo dentro de um namespace novo de rede e
    de montagem e termina com o status dele; volta na hora quando já está
    dentro. `opcoes` são mais opções do unshare, `envoltorio` um comando que
    roda o script e `ambiente` o ambiente dele (por padrão, este)."""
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
    """Consulta `condicao` até ela dar algo verdadeiro e devolve esse valor,
    ou falha depois de `limite` segundos."""
    prazo = time.monotonic() + limite
    while True:
        valor = condicao()
        if valor:
            return valor
        if time.monotonic() >= prazo:
            raise Falha(f"esperei {limite} s por {o_que}")
        time.sleep(intervalo)


def ler_falas(arquivo):
    """O que a biblioteca gravadora recebeu, em ordem (escapes desfeitos)."""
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
    """As linhas do relatório de um sanitizador na saída de erros de um programa."""
    return sanitizador.linhas(texto)


lsan_quebrado = sanitizador.lsan_quebrado


def _executar(*comando, limite=10, ambiente=None):
    resultado = subprocess.run(comando, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=limite,
                               env=ambiente)
    return resultado.returncode, resultado.stdout.decode("utf-8", "replace")


def _ler_linha(fluxo, limite, o_que):
    """Uma linha do pipe de um processo filho, dentro de um prazo."""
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
    """Pede a um processo auxiliar da bancada que termine, e o mata se ele não termina."""
    if processo.poll() is None:
        processo.terminate()
        try:
            processo.wait(timeout=5)
        except subprocess.TimeoutExpired:
            processo.kill()
            processo.wait()


def encerrar_processos(processos):
    """Para os processos iniciados, do último para o primeiro."""
    for processo in reversed(processos):
        parar(processo)


# ---------------------------------------------------------------------------
# Casa, rede, tela, gerenciador de janelas e barramentos: cada um escrito só
# aqui.

def casa_privada(pasta):
    """Um HOME e um XDG_RUNTIME_DIR novos dentro de `pasta` (casa/ e
    run/, só do dono), para que nada do usuário (configurações,
    soquetes, o servidor de fala dele) seja achado nem tocado: as variáveis
    que os apontam, com as pastas XDG dentro da casa."""
    casa = os.path.join(pasta, "casa")
    tempo = os.path.join(pasta, "run")
    for caminho in (casa, tempo):
        os.makedirs(caminho, mode=0o700, exist_ok=True)
    return {
        "HOME": casa,
        "XDG_RUNTIME_DIR": tempo,
        "XDG_CONFIG_HOME": os.path.join(casa, ".config"),
        "XDG_DATA_HOME": os.path.join(casa, ".local", "share"),
        "XDG_CACHE_HOME": os.path.join(casa, ".cache"),
    }


def preparar_rede(pasta):
    """Dentro de um namespace privado: loopback ligada e o nome do serviço em
    127.0.0.1, por um arquivo hosts próprio em `pasta`."""
    subprocess.run(["ip", "link", "set", "lo", "up"], check=True, timeout=10)
    hosts = os.path.join(pasta, "hosts")
    with open(hosts, "w") as saida:
        saida.write(f"127.0.0.1 localhost\n127.0.0.1 {HOST_SERVICO}\n::1 localhost\n")
    # As montagens do namespace são privadas: esta acaba junto com ele.
    subprocess.run(["mount", "--bind", hosts, "/etc/hosts"], check=True, timeout=10)


def _com_profundidade(tela):
    """O tamanho da tela com a profundidade de cor, se faltar: 1280x1024 -> 1280x1024x24."""
    return tela if tela.count("x") == 2 else f"{tela}x24"


def iniciar_xvfb(processos, tela=TELA_PADRAO, tentativas=3):
    """Um Xvfb que escolhe sozinho um número de tela livre, em `processos`;
    devolve o nome da tela (":N"). Várias bancadas começando juntas podem
    buscar o mesmo número, e a que perde termina: ela é iniciada de novo,
    algumas vezes no máximo."""
    for tentativa in range(1, tentativas + 1):
        leitura, escrita = os.pipe()
        with tempfile.TemporaryFile() as erros:
            xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(escrita), "-screen", "0", _com_profundidade(tela),
                                     "-nolisten", "tcp", "-noreset"],
                                    pass_fds=[escrita], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                    stderr=erros)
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


def area_de_trabalho(ambiente=None):
    """A área de trabalho da tela (_NET_WORKAREA): x, y, largura e altura;
    zeros enquanto nenhum gerenciador de janelas a definiu."""
    codigo, saida = _executar("xprop", "-root", "_NET_WORKAREA", ambiente=ambiente)
    numeros = [int(n) for n in re.findall(r"\d+", saida.partition("=")[2])] if codigo == 0 else []
    return tuple(numeros[:4]) if len(numeros) >= 4 else (0, 0, 0, 0)


def _margens(margem):
    """As margens do openbox (cima, baixo, esquerda, direita) de `margem`:
    um número, só a de baixo, como um painel embaixo; ou as quatro."""
    return (0, margem, 0, 0) if isinstance(margem, int) else tuple(margem)


def _configurar_margens(pasta, margem):
    """Grava em `pasta` a configuração do Debian com estas margens; devolve o arquivo."""
    with open(_CONFIGURACAO_OPENBOX, encoding="utf-8") as entrada:
        configuracao = entrada.read()
    cima, baixo, esquerda, direita = _margens(margem)
    configuracao, trocas = re.subn(r"<margins>.*?</margins>",
                                   f"<margins><top>{cima}</top><bottom>{baixo}</bottom><left>{esquerda}</left>"
                                   f"<right>{direita}</right></margins>", configuracao, flags=re.S)
    if trocas != 1:
        raise Falha(f"o {_CONFIGURACAO_OPENBOX} do openbox não tem <margins>")
    arquivo = os.path.join(pasta, "openbox-rc.xml")
    with open(arquivo, "w", encoding="utf-8") as saida:
        saida.write(configuracao)
    return arquivo


def _area_com_margens(ambiente, margem):
    """A área de trabalho que as margens deixam na tela: x, y, largura, altura."""
    largura, altura = _tamanho_da_tela(ambiente)
    cima, baixo, esquerda, direita = _margens(margem)
    return esquerda, cima, largura - esquerda - direita, altura - cima - baixo


def iniciar_openbox(processos, ambiente, margem=None, pasta=None):
    """O openbox na tela de `ambiente` (seu DISPLAY), em `processos`, pronto
    quando o wmctrl o encontra. Com `margem` (como em _margens), a área de
    trabalho perde essas margens, como perde para um painel do desktop: a
    configuração do Debian é copiada para `pasta` com elas, e a espera vai
    até a área de trabalho ficar do tamanho que elas deixam."""
    comando = ["openbox", "--sm-disable"]
    if margem is not None:
        comando += ["--config-file", _configurar_margens(pasta, margem)]
    openbox = subprocess.Popen(comando, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL, env=ambiente)
    processos.append(openbox)

    def pronto():
        if openbox.poll() is not None:
            raise Falha(f"o openbox terminou ({openbox.returncode}) antes de ficar pronto")
        return _executar("wmctrl", "-m", ambiente=ambiente)[0] == 0

    esperar(pronto, 20, "o openbox")
    if margem is not None:
        esperada = _area_com_margens(ambiente, margem)
        esperar(lambda: area_de_trabalho(ambiente) == esperada, 10, f"a área de trabalho do openbox {esperada}")


def mudar_margens(ambiente, pasta, margem):
    """Dá ao openbox já iniciado com margens (iniciar_openbox) estas outras,
    como um painel do desktop que aparece, some ou muda de tamanho; volta
    quando a área de trabalho mudou."""
    _configurar_margens(pasta, margem)
    codigo, saida = _executar("openbox", "--reconfigure", ambiente=ambiente)
    if codigo != 0:
        raise Falha(f"openbox --reconfigure: {saida}")
    esperada = _area_com_margens(ambiente, margem)
    esperar(lambda: area_de_trabalho(ambiente) == esperada, 10, f"a área de trabalho {esperada}")


def _tamanho_da_tela(ambiente):
    codigo, saida = _executar("xwininfo", "-root", ambiente=ambiente)
    medida = lambda nome: re.search(rf"{nome}:\s+(\d+)", saida) if codigo == 0 else None  # noqa: E731
    if not (medida("Width") and medida("Height")):
        raise Falha(f"o xwininfo não deu o tamanho da tela: {saida}")
    return int(medida("Width").group(1)), int(medida("Height").group(1))


def iniciar_tela(processos, ambiente, tela=TELA_PADRAO, margem=None, recursos_x=None, pasta=None,
                 iniciar_gerenciador=None):
    """Uma tela privada do tamanho `tela` com o openbox nela; os dois entram
    em `processos`. Devolve o nome da tela, também posto como DISPLAY deste
    processo; `ambiente(display)` dá o ambiente do openbox para esse nome.
    `recursos_x` (o texto que o xrdb gravaria, como "Xft.dpi:\\t192\\n") vai
    para os recursos da tela antes do openbox, que os lê ao começar, como o
    GTK ao se conectar; `margem` e `pasta`, como em iniciar_openbox.
    `iniciar_gerenciador(processos, ambiente)`, se dado, inicia outro
    gerenciador de janelas no lugar do openbox."""
    display = iniciar_xvfb(processos, tela)
    os.environ["DISPLAY"] = display
    ambiente_openbox = ambiente(display)
    if recursos_x:
        subprocess.run(["xprop", "-root", "-f", "RESOURCE_MANAGER", "8s", "-set", "RESOURCE_MANAGER", recursos_x],
                       check=True, timeout=20, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       env=ambiente_openbox)
    if iniciar_gerenciador:
        iniciar_gerenciador(processos, ambiente_openbox)
    else:
        iniciar_openbox(processos, ambiente_openbox, margem, pasta)
    return display


def iniciar_sessao_dbus(processos, ambiente=None):
    """Um barramento de sessão D-Bus próprio, em `processos`; devolve o seu endereço."""
    leitura, escrita = os.pipe()
    barramento = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--nopidfile",
                                   f"--print-address={escrita}"],
                                  pass_fds=[escrita], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL, env=ambiente)
    processos.append(barramento)
    os.close(escrita)
    with os.fdopen(leitura, "rb", buffering=0) as endereco:
        return _ler_linha(endereco, 20, "o endereço do barramento de sessão")


def iniciar_barramento_acessivel(processos, ambiente):
    """O barramento de acessibilidade sobre o barramento de sessão de
    `ambiente`, em `processos`; devolve o seu endereço, quando o barramento
    de sessão já o dá."""
    lancador = subprocess.Popen([_LANCADOR_ACESSIBILIDADE, "--launch-immediately"], stdin=subprocess.DEVNULL,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=ambiente)
    processos.append(lancador)

    def endereco():
        codigo, saida = _executar("dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                                  "org.a11y.Bus.GetAddress", ambiente=ambiente)
        achado = re.search(r'string "(.*)"', saida) if codigo == 0 else None
        if not achado and lancador.poll() is not None:
            raise Falha(f"o {_LANCADOR_ACESSIBILIDADE} terminou ({lancador.returncode}) sem dar o endereço")
        return achado.group(1) if achado else None

    return esperar(endereco, 20, "o barramento de acessibilidade")


def iniciar_servico(executavel, registro, *opcoes):
    """O serviço falso na porta 80 da loopback do namespace, gravando em
    `registro` a linha de cada pedido; devolve o processo quando ele escuta."""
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
    """Uma execução da cópia do programa."""

    def __init__(self, bancada, executavel, falas, saida_erro, ambiente, argumentos=(), envoltorio=()):
        self.falas = falas
        self._saida_erro = saida_erro
        # O envoltório, se houver, tem de terminar em exec: o programa fica com o pid dele.
        with open(saida_erro, "wb") as erro:
            self.processo = subprocess.Popen([*envoltorio, executavel, *argumentos], cwd=bancada.pasta, env=ambiente,
                                             stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=erro)
        self.janela = None

    def ouvidas(self):
        return ler_falas(self.falas)

    def esperar_fala(self, quantas, limite=15):
        """Os primeiros `quantas` textos falados, assim que tantos foram falados."""
        esperar(lambda: len(self.ouvidas()) >= quantas or self.processo.poll() is not None,
                limite, f"{quantas} textos falados (ouvidos: {self.ouvidas()})")
        if len(self.ouvidas()) < quantas:
            raise Falha(f"o programa terminou ({self.processo.returncode}) depois de falar {self.ouvidas()}")
        return self.ouvidas()[:quantas]

    def janelas_visiveis(self):
        """As janelas de primeiro nível mapeadas do programa: id do X -> título."""
        codigo, saida = _executar("xdotool", "search", "--onlyvisible", "--pid", str(self.processo.pid))
        return {janela: self.titulo(janela) for janela in (saida.split() if codigo == 0 else [])}

    def esperar_janela(self, limite=20):
        """A janela X do quadro do programa, assim que ela é mapeada: a que
        tem exatamente o título do programa (uma caixa de mensagem pode já
        estar mapeada também, e o --name do xdotool casa também com a classe
        dela, "Lumiral")."""

        def procurar():
            if self.processo.poll() is not None:
                raise Falha(f"o programa terminou ({self.processo.returncode}) sem abrir a janela: {self.erros()}")
            return next((janela for janela, nome in self.janelas_visiveis().items() if nome == TITULO), None)

        self.janela = esperar(procurar, limite, "a janela do programa")
        return self.janela

    def titulo(self, janela=None):
        return _executar("xdotool", "getwindowname", janela or self.janela)[1].rstrip("\n")

    def esperar_caixa(self, titulo, limite=15):
        """Uma caixa de mensagem do programa com este título, assim que ela aparece."""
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
        """Aperta o botão padrão da caixa (OK) com Enter."""
        subprocess.run(["xdotool", "windowactivate", "--sync", caixa], check=True, timeout=10)
        self.teclar("Return")
        esperar(lambda: list(self.janelas_visiveis()) == [self.janela], 10, "a caixa fechada")

    def ativar(self):
        """Dá o teclado à janela pelo gerenciador de janelas."""
        subprocess.run(["xdotool", "windowactivate", "--sync", self.janela], check=True, timeout=10)

    def teclar(self, *teclas):
        subprocess.run(["xdotool", "key", "--clearmodifiers", *teclas], check=True, timeout=10)

    def digitar(self, texto):
        subprocess.run(["xdotool", "type", "--delay", "15", texto], check=True, timeout=10)

    def consultar(self, endereco="8.8.8.8"):
        """Como o usuário consulta: dá o teclado à janela, digita o endereço no
        campo que tem o foco e pressiona Enter."""
        self.ativar()
        self.digitar(endereco)
        self.teclar("Return")

    def fechar_pelo_gerenciador(self):
        """O fechamento pelo gerenciador de janelas, como o dão uma barra de
        tarefas ou a barra de título."""
        subprocess.run(["wmctrl", "-i", "-c", self.janela], check=True, timeout=10)

    def fechar(self, pelo_gerenciador):
        """O fechamento pelo gerenciador de janelas, ou Alt+F4 na janela."""
        if pelo_gerenciador:
            self.fechar_pelo_gerenciador()
        else:
            self.ativar()
            self.teclar("alt+F4")

    def iniciar_consulta(self, pedidos, esperar_pedido=True, limite_janela=20, limite_pedido=15):
        """Com a janela aberta e a saudação falada, digita 8.8.8.8 e Enter;
        volta quando "Consultando IP. Aguarde." foi falado e, com
        `esperar_pedido`, quando o registro do serviço `pedidos` tem o pedido."""
        self.esperar_janela(limite_janela)
        self.esperar_fala(1)
        antes = len(ler_linhas(pedidos))
        self.consultar()
        self.esperar_fala(2)
        if esperar_pedido:
            esperar(lambda: len(ler_linhas(pedidos)) > antes, limite_pedido, "o pedido no serviço")

    def esperar_fim(self, limite):
        """O status de saída, se o processo terminou em até `limite` segundos.
        Um LeakSanitizer que quebrou no fim do programa (e só isso) é repetido
        na saída do teste, onde o executor da suíte o reconhece."""
        try:
            codigo = self.processo.wait(timeout=limite)
            if codigo != 0 and lsan_quebrado(self.erros()):
                print(f"o programa saiu com {codigo}: {sanitizador.LSAN_QUEBRADO}", flush=True)
            return codigo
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
    """Um bloco `with` em volta de algo que `_preparar` monta e `__exit__`
    desmonta, também quando a montagem falha no meio."""

    def __enter__(self):
        try:
            self._preparar()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self


class Bancada(ComPreparo):
    """Rede, tela, gerenciador de janelas e serviço falso; para tudo ao sair
    do bloco `with`. Chame entrar_no_namespace antes. `margem` e
    `recursos_x` e `iniciar_gerenciador`, como em iniciar_tela."""

    def __init__(self, executavel, gravadora, tela=TELA_PADRAO, margem=None, recursos_x=None,
                 iniciar_gerenciador=None):
        self._tela = tela
        self._margem = margem
        self._recursos_x = recursos_x
        self._iniciar_gerenciador = iniciar_gerenciador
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
        preparar_rede(self.pasta)
        self._iniciar_tela()

    def __exit__(self, *_):
        encerrar_processos(self._processos)
        shutil.rmtree(self.pasta, ignore_errors=True)

    def _caminho(self, nome):
        return os.path.join(self.pasta, nome)

    def _iniciar_tela(self):
        def ambiente(display):
            self.display = display
            return self.ambiente_grafico()

        iniciar_tela(self._processos, ambiente, self._tela, self._margem, self._recursos_x, self.pasta,
                     self._iniciar_gerenciador)

    def ambiente_grafico(self):
        """O ambiente de um programa na tela privada: sem o barramento de
        sessão do mundo de fora (daqui ele não é alcançável), sem barramento
        de acessibilidade, sem daemon de configurações."""
        ambiente = {chave: valor for chave, valor in os.environ.items()
                    if chave not in ("DBUS_SESSION_BUS_ADDRESS", "LUMIRAL_TESTE_FALA_ARQUIVO", _MARCA_DENTRO)}
        ambiente.update(DISPLAY=self.display, NO_AT_BRIDGE="1", GSETTINGS_BACKEND="memory")
        return ambiente

    def iniciar_servico(self, executavel, *opcoes):
        """O serviço falso na porta 80 da loopback do namespace; devolve o
        arquivo em que ele grava a linha de cada pedido."""
        registro = self._caminho("pedidos.txt")
        self._processos.append(iniciar_servico(executavel, registro, *opcoes))
        return registro

    def arquivo(self, nome, conteudo):
        caminho = self._caminho(nome)
        with open(caminho, "wb") as saida:
            saida.write(conteudo.encode("utf-8"))
        return caminho

    def iniciar_programa(self, *argumentos, envoltorio=(), ambiente_extra=None):
        """Inicia a cópia do programa a partir da pasta da bancada (não da
        dele), com um registro de falas só dele e os argumentos de linha de
        comando dados; `envoltorio` é um comando que o roda (e faz exec dele),
        e `ambiente_extra`, mais variáveis do ambiente dele."""
        self._execucoes += 1
        falas = self._caminho(f"falas-{self._execucoes}.txt")
        ambiente = self.ambiente_grafico()
        ambiente.update(ambiente_extra or {})
        ambiente["LUMIRAL_TESTE_FALA_ARQUIVO"] = falas
        return Programa(self, self.executavel, falas, self._caminho(f"erros-{self._execucoes}.txt"), ambiente,
                        argumentos, envoltorio)


def conferir(obtido, esperado, o_que):
    """Falha mostrando os dois valores quando eles diferem."""
    if obtido != esperado:
        raise Falha(f"{o_que}:\n  esperado: {esperado!r}\n  obtido:   {obtido!r}")


def rodar_casos(casos):
    """Roda os casos, pares (nome, função), na ordem, e diz "ok NOME" (com o
    que a função devolver, quando devolve algo) ou "FALHOU NOME" e o motivo:
    um caso reprovado não impede os seguintes. Com algum reprovado, levanta
    no fim uma Falha que os nomeia."""
    falhas = []
    for nome, caso in casos:
        try:
            detalhe = caso()
            print(f"ok {nome}" + (f": {detalhe}" if detalhe else ""), flush=True)
        except Falha as falha:
            print(f"FALHOU {nome}\n  {falha}", flush=True)
            falhas.append(nome)
    if falhas:
        raise Falha(f"casos reprovados: {'; '.join(falhas)}")


def executar(principal):
    """Roda a função principal de um script de teste; uma Falha vira a
    mensagem dele e o status de saída 1."""
    try:
        principal()
    except Falha as falha:
        print(f"FALHOU: {falha}", file=sys.stderr)
        sys.exit(1)


def iniciar_teste(declarar=None, antes_de_entrar=None):
    """A abertura de um script de teste que roda o programa na bancada: lê
    da linha de comando --lumiral (o programa), --gravadora (a biblioteca de
    fala gravadora) e --servico (o serviço falso), todas obrigatórias, e as
    opções que `declarar(analisador)` acrescenta ao analisador do argparse;
    chama `antes_de_entrar()` ainda fora do namespace, onde o usuário e as
    ferramentas são os de verdade (para pular o teste sem root, por exemplo);
    entra no namespace (entrar_no_namespace) e devolve as opções. A Bancada
    e o serviço ficam com o script, que sabe quais quer."""
    import argparse
    analisador = argparse.ArgumentParser()
    for nome in ("--lumiral", "--gravadora", "--servico"):
        analisador.add_argument(nome, required=True)
    if declarar:
        declarar(analisador)
    opcoes = analisador.parse_args()
    if antes_de_entrar:
        antes_de_entrar()
    entrar_no_namespace()
    return opcoes


def ler_area_de_transferencia():
    """O texto da área de transferência, como outro programa o pede."""
    codigo, texto = _executar("xclip", "-o", "-selection", "clipboard", "-t", "UTF8_STRING")
    if codigo != 0:
        raise Falha("o xclip não leu a área de transferência")
    return texto


def capturar(janela, destino, limite=5):
    """Uma captura da janela (PNG, sem datas), tirada quando duas capturas
    seguidas dos pixels dela concordam: a janela terminou de se desenhar."""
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


# ---------------------------------------------------------------------------
# A linha de comando, para os scripts de shell.

def envoltorio(*opcoes):
    """O comando que roda outro sob a bancada da linha de comando com estas
    opções: para o `envoltorio` de entrar_no_namespace."""
    return (sys.executable, os.path.abspath(__file__), *opcoes, "--")


def _opcoes_da_linha_de_comando(argumentos):
    import argparse
    analisador = argparse.ArgumentParser(prog="bancada.py", description=__doc__.split("\n\n")[0])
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
            iniciar_openbox(processos, dict(os.environ), opcoes.margem, pasta)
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
        print(f"bancada.py: {falha}", file=sys.stderr)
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
