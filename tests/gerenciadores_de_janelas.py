#!/usr/bin/python3
"""Os gerenciadores de janelas dos desktops, numa tela privada da bancada
(o pacote tests/bancada), cada um com um painel do desktop no lugar de sempre: uma
pequena janela X do tipo _NET_WM_WINDOW_TYPE_DOCK que reserva a sua faixa
da tela (_NET_WM_STRUT_PARTIAL), de que o gerenciador tira a área de
trabalho (_NET_WORKAREA). E um observador das janelas de primeiro nível, que
conta os ConfigureNotify de cada uma a partir do momento em que é criada.

    gerenciadores_de_janelas.py --painel LADO ESPESSURA

roda um painel na tela de DISPLAY até receber SIGTERM (é assim que a
bancada o inicia, como processo seu).

Só a biblioteca padrão e a libX11 pelo ctypes (o /usr/bin/python3 do Debian
o roda como ele é).
"""

import ctypes
import ctypes.util
import os
import re
import select
import signal
import subprocess
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from bancada import mundo  # noqa: E402
from bancada.comum import Falha, esperar, ler_linha  # noqa: E402

# Os painéis de cada desktop (lado, espessura em pixels), e o comando que
# inicia o seu gerenciador de janelas. O openbox, sem painel próprio, fica
# com as margens dele (mundo.iniciar_openbox); os outros, com os painéis.
GERENCIADORES = {
    "mutter": (("cima", 32),),
    "kwin_x11": (("baixo", 44),),
    "xfwm4": (("cima", 28), ("baixo", 48)),
    "marco": (("cima", 24), ("baixo", 24)),
    "metacity": (("cima", 24), ("baixo", 24)),
    "icewm": (("baixo", 32),),
    "openbox": (("baixo", 32),),
}
_COMANDOS = {
    "mutter": ["mutter", "--x11", "--replace", "--sm-disable"],
    "kwin_x11": ["kwin_x11", "--replace"],
    "xfwm4": ["xfwm4", "--replace", "--compositor=off", "--sm-client-disable"],
    "marco": ["marco", "--replace", "--no-composite", "--sm-disable"],
    "metacity": ["metacity", "--replace", "--no-composite", "--sm-disable"],
    "icewm": ["icewm", "--replace"],
    "openbox": ["openbox", "--sm-disable"],
}
# ---------------------------------------------------------------------------
# A libX11 pelo ctypes: só o que o painel e o observador usam.

_CREATE_NOTIFY, _DESTROY_NOTIFY, _MAP_NOTIFY, _REPARENT_NOTIFY, _CONFIGURE_NOTIFY = 16, 17, 19, 21, 22
_STRUCTURE_NOTIFY_MASK, _SUBSTRUCTURE_NOTIFY_MASK = 1 << 17, 1 << 19
_PROP_MODE_REPLACE, _XA_ATOM, _XA_CARDINAL = 0, 4, 6


class _XConfigureEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("event", ctypes.c_ulong), ("window", ctypes.c_ulong),
                ("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("above", ctypes.c_ulong), ("override_redirect", ctypes.c_int)]


class _XReparentEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("event", ctypes.c_ulong), ("window", ctypes.c_ulong),
                ("parent", ctypes.c_ulong)]


class _XEvent(ctypes.Union):
    # CreateNotify, MapNotify e ReparentNotify trazem `window` no mesmo lugar
    # que o ConfigureNotify; o DestroyNotify, também.
    _fields_ = [("type", ctypes.c_int), ("xconfigure", _XConfigureEvent), ("xreparent", _XReparentEvent),
                ("pad", ctypes.c_long * 24)]


_ERRO_X = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)


def _ignorar_erro(_display, _erro):
    # Uma janela que some entre o aviso de que foi criada e o pedido de
    # observá-la: nada a observar.
    return 0


_tratador_de_erros = _ERRO_X(_ignorar_erro)


def _libx11():
    x = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x.XDefaultRootWindow.restype = ctypes.c_ulong
    x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x.XInternAtom.restype = ctypes.c_ulong
    x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x.XCreateSimpleWindow.restype = ctypes.c_ulong
    x.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                      ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_ulong]
    x.XChangeProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int,
                                  ctypes.c_int, ctypes.c_void_p, ctypes.c_int]
    x.XStoreName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_char_p]
    x.XMapWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
    x.XFlush.argtypes = [ctypes.c_void_p]
    x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x.XPending.argtypes = [ctypes.c_void_p]
    x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(_XEvent)]
    x.XConnectionNumber.argtypes = [ctypes.c_void_p]
    x.XCloseDisplay.argtypes = [ctypes.c_void_p]
    x.XSetErrorHandler.restype = ctypes.c_void_p
    x.XSetErrorHandler.argtypes = [_ERRO_X]
    x.XSetErrorHandler(_tratador_de_erros)
    return x


def _abrir_tela(display):
    x = _libx11()
    conexao = x.XOpenDisplay(display.encode() if display else None)
    if not conexao:
        raise Falha(f"não consegui abrir a tela {display!r}")
    return x, conexao


def _tamanho_da_tela(ambiente):
    saida = subprocess.run(["xwininfo", "-root"], stdout=subprocess.PIPE, env=ambiente, timeout=20,
                           check=True).stdout.decode()
    return tuple(int(re.search(rf"{nome}:\s+(\d+)", saida).group(1)) for nome in ("Width", "Height"))


def _rodar_painel(lado, espessura):
    """Um painel no `lado` da tela de DISPLAY, com `espessura` pixels, até
    SIGTERM."""
    x, conexao = _abrir_tela(os.environ.get("DISPLAY"))
    largura, altura = _tamanho_da_tela(None)
    raiz = x.XDefaultRootWindow(conexao)
    horizontal = lado in ("cima", "baixo")
    geometria = {"cima": (0, 0, largura, espessura), "baixo": (0, altura - espessura, largura, espessura),
                 "esquerda": (0, 0, espessura, altura), "direita": (largura - espessura, 0, espessura, altura)}[lado]
    janela = x.XCreateSimpleWindow(conexao, raiz, *geometria, 0, 0, 0x808080)
    atomo = lambda nome: x.XInternAtom(conexao, nome.encode(), 0)  # noqa: E731

    def cardinais(nome, tipo, valores):
        dados = (ctypes.c_long * len(valores))(*valores)
        x.XChangeProperty(conexao, janela, atomo(nome), tipo, 32, _PROP_MODE_REPLACE, dados, len(valores))

    cardinais("_NET_WM_WINDOW_TYPE", _XA_ATOM, [atomo("_NET_WM_WINDOW_TYPE_DOCK")])
    # esquerda, direita, cima, baixo; e o começo e o fim de cada faixa.
    indice = {"esquerda": 0, "direita": 1, "cima": 2, "baixo": 3}[lado]
    strut = [0] * 4
    strut[indice] = espessura
    parcial = strut + [0] * 8
    parcial[4 + 2 * indice + 1] = (largura if horizontal else altura) - 1
    cardinais("_NET_WM_STRUT_PARTIAL", _XA_CARDINAL, parcial)
    cardinais("_NET_WM_STRUT", _XA_CARDINAL, strut)
    cardinais("_NET_WM_DESKTOP", _XA_CARDINAL, [0xFFFFFFFF])
    x.XStoreName(conexao, janela, f"painel-{lado}".encode())
    x.XMapWindow(conexao, janela)
    x.XSync(conexao, 0)
    print("pronto", flush=True)
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    while True:
        signal.pause()


def area_esperada(ambiente, paineis):
    """A área de trabalho (x, y, largura, altura) que estes painéis deixam."""
    largura, altura = _tamanho_da_tela(ambiente)
    lados = {"cima": 0, "baixo": 0, "esquerda": 0, "direita": 0}
    for lado, espessura in paineis:
        lados[lado] += espessura
    return (lados["esquerda"], lados["cima"], largura - lados["esquerda"] - lados["direita"],
            altura - lados["cima"] - lados["baixo"])


def iniciar_painel(processos, ambiente, lado, espessura):
    """Um painel do desktop (--painel) na tela de `ambiente`, em `processos`,
    quando a janela dele está na tela."""
    painel = subprocess.Popen([sys.executable, os.path.abspath(__file__), "--painel", lado, str(espessura)],
                              stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                              env=ambiente)
    processos.append(painel)
    pronto = ler_linha(painel.stdout, 20, f"o painel ({lado})")
    if pronto != "pronto":
        raise Falha(f"o painel disse {pronto!r}")


def _configuracao_icewm(pasta):
    """Uma pasta de configuração do icewm só dele, sem a barra de tarefas
    própria: o painel da bancada toma o lugar dela."""
    configuracao = os.path.join(pasta, "icewm")
    os.makedirs(configuracao, exist_ok=True)
    with open(os.path.join(configuracao, "preferences"), "w") as saida:
        saida.write("ShowTaskBar=0\n")
    return configuracao


def iniciar_gerenciador(processos, ambiente, nome, pasta, paineis=None):
    """O gerenciador de janelas `nome` (de GERENCIADORES) na tela de
    `ambiente`, com um barramento de sessão D-Bus só dele e a casa em
    `pasta`, e os seus painéis (por padrão os do seu desktop), em
    `processos`; volta quando ele anuncia que gerencia a tela e a área de
    trabalho é a que os painéis deixam."""
    ambiente = dict(ambiente)
    ambiente.update(mundo.casa_privada(os.path.join(pasta, f"casa-{nome}")))
    ambiente["DBUS_SESSION_BUS_ADDRESS"] = mundo.iniciar_sessao_dbus(processos, ambiente)
    ambiente.setdefault("GSETTINGS_BACKEND", "memory")
    ambiente["QT_QPA_PLATFORM"] = "xcb"
    if nome == "icewm":
        ambiente["ICEWM_PRIVCFG"] = _configuracao_icewm(pasta)
    mundo.iniciar_ate_gerenciar(processos, _COMANDOS[nome], ambiente, nome, 30)
    paineis = GERENCIADORES[nome] if paineis is None else paineis
    for lado, espessura in paineis:
        iniciar_painel(processos, ambiente, lado, espessura)
    esperada = area_esperada(ambiente, paineis)
    esperar(lambda: mundo.area_de_trabalho(ambiente) == esperada, 20,
                    f"a área de trabalho {esperada} do {nome}")


# ---------------------------------------------------------------------------
# O observador.

class Observador:
    """Os eventos de estrutura de cada janela de primeiro nível criada na tela
    de `display` depois dele: para cada uma, a lista (instante, tipo,
    largura, altura, sintético), com o instante em segundos do relógio
    monotônico. Fecha-se com `fechar`, ou ao sair de um bloco `with`, antes
    que a tela se vá."""

    def __init__(self, display):
        self._x, self._conexao = _abrir_tela(display)
        raiz = self._x.XDefaultRootWindow(self._conexao)
        self._x.XSelectInput(self._conexao, raiz, _SUBSTRUCTURE_NOTIFY_MASK)
        self._x.XSync(self._conexao, 0)
        self._fd = self._x.XConnectionNumber(self._conexao)
        self.eventos = {}
        self._molduras = {}  # a moldura de um gerenciador de janelas -> a janela dentro dela
        # Uma linha de execução só dele lê os eventos assim que chegam: a
        # janela nova é observada antes de o gerenciador de janelas a mapear.
        self._trava = threading.Lock()
        self._parar = False
        self._leitora = threading.Thread(target=self._ler, daemon=True)
        self._leitora.start()

    def _ler(self):
        while not self._parar:
            self._ler_pendentes(0.05)

    def coletar(self, espera=0.0):
        """Dá `espera` segundos à leitura dos eventos."""
        time.sleep(espera)

    def _ler_pendentes(self, espera):
        x, conexao = self._x, self._conexao
        if not x.XPending(conexao):
            select.select([self._fd], [], [], espera)
        evento = _XEvent()
        while x.XPending(conexao):
            x.XNextEvent(conexao, ctypes.byref(evento))
            agora = time.monotonic()
            dados = evento.xconfigure
            with self._trava:
                self._registrar(x, conexao, evento, dados, agora)

    def _registrar(self, x, conexao, evento, dados, agora):
        if evento.type == _CREATE_NOTIFY:
            # As janelas de primeiro nível, antes de o gerenciador de
            # janelas as pôr numa moldura.
            # Um id do X pode voltar numa janela nova de outro programa.
            self.eventos[dados.window] = []
            x.XSelectInput(conexao, dados.window, _STRUCTURE_NOTIFY_MASK)
        elif evento.type == _REPARENT_NOTIFY and dados.window in self.eventos:
            self._molduras[evento.xreparent.parent] = dados.window
        elif evento.type == _MAP_NOTIFY and dados.window in self._molduras:
            # A janela mapeada antes de a observarmos: a moldura dela o diz.
            self.eventos[self._molduras[dados.window]].append((agora, "map", 0, 0, False))
        elif evento.type in (_CONFIGURE_NOTIFY, _MAP_NOTIFY) and dados.window in self.eventos:
            self.eventos[dados.window].append(
                (agora, "configure" if evento.type == _CONFIGURE_NOTIFY else "map",
                 dados.width, dados.height, bool(dados.send_event)))

    def depois_do_mapeamento(self, janela):
        """Os ConfigureNotify da janela (id do X, número ou texto) desde que
        ela foi mapeada pela primeira vez, e o instante do mapeamento."""
        with self._trava:
            eventos = list(self.eventos.get(int(janela, 0) if isinstance(janela, str) else janela, []))
        mapas = sorted(e[0] for e in eventos if e[1] == "map")
        if not mapas:
            return None, []
        return mapas[0], [e for e in eventos if e[1] == "configure" and e[0] >= mapas[0]]

    def esperar_calma(self, janela, desde, calma=1.5, limite=20):
        """Espera até a janela ficar `calma` segundos sem ConfigureNotify; os
        que vieram depois de `desde`. Eventos sem parar por `limite` segundos
        (um tamanho que o programa e o gerenciador de janelas disputam) são
        uma falha que diz quantos."""
        prazo = time.monotonic() + limite
        chave = int(janela, 0) if isinstance(janela, str) else janela
        while True:
            self.coletar(0.1)
            agora = time.monotonic()
            with self._trava:
                eventos = [e for e in self.eventos.get(chave, []) if e[1] == "configure" and e[0] >= desde]
            ultimo = eventos[-1][0] if eventos else desde
            if agora - ultimo >= calma:
                return eventos
            if agora >= prazo:
                recentes = [e for e in eventos if e[0] >= agora - 1]
                tamanhos = sorted({(e[2], e[3]) for e in recentes})
                raise Falha(f"a janela não para de mudar: {len(eventos)} ConfigureNotify em "
                                    f"{agora - desde:.1f} s, {len(recentes)} no último segundo, entre os "
                                    f"tamanhos {tamanhos}")

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.fechar()

    def fechar(self):
        self._parar = True
        self._leitora.join()
        if self._conexao:
            self._x.XCloseDisplay(self._conexao)
            self._conexao = None


if __name__ == "__main__":
    if sys.argv[1:2] == ["--painel"] and len(sys.argv) == 4:
        _rodar_painel(sys.argv[2], int(sys.argv[3]))
    else:
        sys.exit(__doc__)
