"""O programa como um usuário o usa: iniciado, a sua janela achada pelo
processo, teclas, caixas de mensagem, o fechamento e o que ele falou (pela
biblioteca de fala gravadora), a área de transferência e capturas da tela.
"""

import re
import subprocess
import time

import relatorio_sanitizador as sanitizador
from textos_esperados import TITULO_JANELA as TITULO

from .comum import Falha, Prazo, carga, esperar, ler_linhas, rodar


def ler_falas(arquivo):
    """O que a biblioteca gravadora recebeu, em ordem (escapes desfeitos)."""
    try:
        with open(arquivo, "rb") as entrada:
            linhas = entrada.read().decode("utf-8").split("\n")[:-1]
    except FileNotFoundError:
        return []
    trocas = {"n": "\n", "r": "\r"}
    return [re.sub(r"\\(.)", lambda m: trocas.get(m.group(1), m.group(1)), linha) for linha in linhas]


def relatorio_sanitizador(texto):
    """As linhas do relatório de um sanitizador na saída de erros de um programa."""
    return sanitizador.linhas(texto)


lsan_quebrado = sanitizador.lsan_quebrado


def titulo_da_janela(janela, ambiente=None):
    return rodar("xdotool", "getwindowname", janela, ambiente=ambiente)[1].rstrip("\n")


def janelas_visiveis(pid, ambiente=None):
    """As janelas de primeiro nível mapeadas do processo `pid`: id do X -> título."""
    codigo, saida = rodar("xdotool", "search", "--onlyvisible", "--pid", str(pid), ambiente=ambiente)
    return {janela: titulo_da_janela(janela, ambiente) for janela in (saida.split() if codigo == 0 else [])}


def janela_com_titulo(pid, titulo, ambiente=None, fora=None):
    """A janela mapeada do processo `pid` com exatamente este título (o
    --name do xdotool casa também com a classe, "Lumiral", de todas), que
    não seja `fora`; None, se não há nenhuma."""
    return next((janela for janela, nome in janelas_visiveis(pid, ambiente).items()
                 if nome == titulo and janela != fora), None)


def esperar_janela(processo, titulo=TITULO, limite=20, ambiente=None, erros=None):
    """A janela do `processo` com este título, por padrão a do quadro do
    programa, assim que ela é mapeada (uma caixa de mensagem pode já estar
    mapeada também); falha se ele termina antes, com o que `erros()` dá."""

    def procurar():
        if processo.poll() is not None:
            raise Falha(f"o programa terminou ({processo.returncode}) sem abrir a janela"
                        + (f": {erros()}" if erros else ""))
        return janela_com_titulo(processo.pid, titulo, ambiente)

    return esperar(procurar, limite, "a janela do programa")


class Programa:
    """Uma execução da cópia do programa."""

    def __init__(self, bancada, executavel, falas, saida_erro, ambiente, argumentos=(), envoltorio=()):
        self.falas = falas
        self._saida_erro = saida_erro
        # O envoltório, se houver, tem de terminar em exec: o programa fica com o pid dele.
        self._comando = [*envoltorio, executavel, *argumentos]
        self._pasta = bancada.pasta
        self._ambiente = ambiente
        self.iniciar()

    def iniciar(self):
        """Inicia o processo (de novo, num início que falhou antes da janela)."""
        with open(self._saida_erro, "wb") as erro:
            self.processo = subprocess.Popen(self._comando, cwd=self._pasta, env=self._ambiente,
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
        return janelas_visiveis(self.processo.pid)

    def esperar_janela(self, limite=20):
        """A janela X do quadro do programa, assim que ela é mapeada."""
        self.janela = esperar_janela(self.processo, limite=limite, erros=self.erros)
        return self.janela

    def titulo(self, janela=None):
        return titulo_da_janela(janela or self.janela)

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
        subprocess.run(["xdotool", "windowactivate", "--sync", caixa], check=True, timeout=10 * carga())
        self.teclar("Return")
        esperar(lambda: list(self.janelas_visiveis()) == [self.janela], 10, "a caixa fechada")

    def ativar(self):
        """Dá o teclado à janela pelo gerenciador de janelas e volta quando o
        foco do teclado do X está nela: o --sync do xdotool espera só pela
        janela ativa que o gerenciador anuncia, e uma tecla vai para onde o
        foco do X está (o Alt+F4 chega ao gerenciador só pela captura que ele
        faz na janela)."""
        subprocess.run(["xdotool", "windowactivate", "--sync", self.janela], check=True, timeout=10 * carga())
        esperar(lambda: rodar("xdotool", "getwindowfocus")[1].split() == [self.janela], 10,
                "o foco do teclado na janela")

    def teclar(self, *teclas):
        subprocess.run(["xdotool", "key", "--clearmodifiers", *teclas], check=True, timeout=10 * carga())

    def digitar(self, texto):
        subprocess.run(["xdotool", "type", "--delay", "15", texto], check=True, timeout=10 * carga())

    def consultar(self, endereco="8.8.8.8"):
        """Como o usuário consulta: dá o teclado à janela, digita o endereço no
        campo que tem o foco e pressiona Enter."""
        self.ativar()
        self.digitar(endereco)
        self.teclar("Return")

    def fechar_pelo_gerenciador(self):
        """O fechamento pelo gerenciador de janelas, como o dão uma barra de
        tarefas ou a barra de título."""
        subprocess.run(["wmctrl", "-i", "-c", self.janela], check=True, timeout=10 * carga())

    def fechar(self, pelo_gerenciador):
        """O fechamento pelo gerenciador de janelas, ou Alt+F4 na janela; volta
        quando a janela saiu da tela ou o programa terminou. Numa máquina
        carregada o pedido às vezes não chega ao programa: quando a janela
        continua na tela e o programa dorme sem gastar processador (nada na
        fila dele), o fechamento é pedido de novo, no máximo duas vezes, e
        cada repetição é dita na saída do teste."""
        for vez in range(3):
            if vez:
                print("o pedido de fechar não chegou ao programa (a janela na tela, o programa parado): de novo",
                      flush=True)
            try:
                if pelo_gerenciador:
                    self.fechar_pelo_gerenciador()
                else:
                    self.ativar()
                    self.teclar("alt+F4")
            except (subprocess.CalledProcessError, Falha):
                if not vez:
                    raise
            prazo = Prazo(2)
            while self.processo.poll() is None and self.janela in self.janelas_visiveis():
                if not prazo.restante() and self._parado():
                    break
                time.sleep(0.02)
            else:
                return

    def _parado(self):
        """Se o processo dorme e não gasta processador por meio segundo: não
        há evento nenhum na fila dele."""
        def estado():
            with open(f"/proc/{self.processo.pid}/stat", encoding="ascii", errors="replace") as arquivo:
                campos = arquivo.read().rsplit(")", 1)[1].split()
            return campos[0], int(campos[11]) + int(campos[12])

        try:
            antes = estado()
            time.sleep(0.5)
            depois = estado()
        except OSError:
            return False
        return antes[0] == depois[0] == "S" and antes[1] == depois[1]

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
        """O status de saída, se o processo terminou em até `limite` segundos
        (um Prazo). Um LeakSanitizer que quebrou no fim do programa (e só
        isso) é repetido na saída do teste, onde o executor da suíte o
        reconhece."""
        prazo = Prazo(limite)
        while self.processo.poll() is None:
            if not prazo.restante():
                janela = "ainda na tela" if self.janela in self.janelas_visiveis() else "fora da tela"
                self.processo.kill()
                self.processo.wait()
                raise Falha(f"o programa não terminou em {prazo} depois de fechado (a janela dele {janela})")
            time.sleep(0.02)
        codigo = self.processo.returncode
        if codigo != 0 and lsan_quebrado(self.erros()):
            print(f"o programa saiu com {codigo}: {sanitizador.LSAN_QUEBRADO}", flush=True)
        return codigo

    def erros(self):
        with open(self._saida_erro, "rb") as erro:
            return erro.read().decode("utf-8", "replace")

    def encerrar(self):
        if self.processo.poll() is None:
            self.processo.kill()
            self.processo.wait()


def ler_area_de_transferencia():
    """O texto da área de transferência, como outro programa o pede."""
    codigo, texto = rodar("xclip", "-o", "-selection", "clipboard", "-t", "UTF8_STRING")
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
