"""Uma tela privada cuja área de trabalho é menor que a tela, como um painel
da área de trabalho a deixa: as margens do openbox definem a _NET_WORKAREA,
que o GTK e o Wine leem; ou outro gerenciador de janelas, com painéis de
verdade (tests/gerenciadores_de_janelas.py). Para os testes da geometria da
janela, no GTK e no Wine.

Só a biblioteca padrão (o /usr/bin/python3 do Debian o roda como ele é).
"""

import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from bancada import Bancada, mundo  # noqa: E402
import gerenciadores_de_janelas  # noqa: E402


def executar(*comando):
    return subprocess.run(comando, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=20,
                          check=True).stdout.decode("utf-8", "replace")


class Retangulo:
    """Um retângulo em pixels: x, y, largura, altura."""

    def __init__(self, x, y, largura, altura):
        self.x, self.y, self.largura, self.altura = x, y, largura, altura

    @property
    def direita(self):
        return self.x + self.largura

    @property
    def baixo(self):
        return self.y + self.altura

    def contem(self, outro):
        return self.x <= outro.x and self.y <= outro.y and outro.direita <= self.direita and \
            outro.baixo <= self.baixo

    def recorte(self, outro):
        """A parte deste retângulo dentro de `outro` (talvez vazia)."""
        x, y = max(self.x, outro.x), max(self.y, outro.y)
        return Retangulo(x, y, max(0, min(self.direita, outro.direita) - x), max(0, min(self.baixo, outro.baixo) - y))

    def cruza(self, outro):
        if not (self.largura and self.altura and outro.largura and outro.altura):
            return False
        return self.x < outro.direita and outro.x < self.direita and self.y < outro.baixo and outro.y < self.baixo

    def __repr__(self):
        return f"{self.largura}x{self.altura}+{self.x}+{self.y}"

    def em_escala(self, escala):
        """Em pixels lógicos do GTK, os da árvore de acessibilidade, a partir
        dos pixels de dispositivo do X (GDK_SCALE)."""
        return Retangulo(self.x // escala, self.y // escala, self.largura // escala, self.altura // escala)


class BancadaComPainel(Bancada):
    """A bancada, com as margens do openbox no lugar de um painel da área de
    trabalho: a área de trabalho (_NET_WORKAREA) é a tela menos `margem`
    pixels embaixo, ou menos as quatro margens de `margem` (cima, baixo,
    esquerda, direita). Com outro `gerenciador` (um nome de
    gerenciadores_de_janelas.GERENCIADORES), ele e os painéis do seu
    desktop, no lugar do openbox e das margens."""

    def __init__(self, executavel, gravadora, tela, margem, xft_dpi, gerenciador="openbox"):
        iniciar = None
        if gerenciador != "openbox":
            margem = None

            def iniciar(processos, ambiente):
                gerenciadores_de_janelas.iniciar_gerenciador(processos, ambiente, gerenciador, self.pasta)

        # O que o xrdb gravaria: o GTK lê o Xft.dpi dos recursos da tela ao se conectar.
        super().__init__(executavel, gravadora, tela, margem=margem,
                         recursos_x=f"Xft.dpi:\t{xft_dpi}\n" if xft_dpi else None, iniciar_gerenciador=iniciar)

    def area_de_trabalho(self):
        return Retangulo(*mundo.area_de_trabalho())

    def mudar_margens(self, margem):
        """Outras margens (como `margem`, acima), com a tela já aberta:
        volta quando a área de trabalho mudou."""
        mundo.mudar_margens(self.ambiente_grafico(), self.pasta, margem)

    def margens_para(self, largura, altura):
        """As margens que deixam uma área de trabalho de `largura` x `altura`
        no meio da tela (o openbox não aceita uma margem maior que meia
        tela)."""
        tela_largura, tela_altura = (int(n) for n in self.tela.split("x")[:2])
        cima, esquerda = (tela_altura - altura) // 2, (tela_largura - largura) // 2
        return cima, tela_altura - altura - cima, esquerda, tela_largura - largura - esquerda


def janela_x(janela):
    """A área cliente da janela X (em coordenadas da tela), a moldura do
    gerenciador de janelas em volta dela (esquerda, direita, cima, baixo) e o
    tamanho mínimo que o programa pede ao gerenciador de janelas."""
    info = executar("xwininfo", "-id", janela)
    campo = lambda nome: int(re.search(rf"{nome}:\s+(-?\d+)", info).group(1))  # noqa: E731
    cliente = Retangulo(campo("Absolute upper-left X"), campo("Absolute upper-left Y"), campo("Width"),
                        campo("Height"))
    extensoes = [int(n) for n in re.findall(r"\d+", executar("xprop", "-id", janela, "_NET_FRAME_EXTENTS")
                                            .partition("=")[2])] or [0, 0, 0, 0]
    minimo = re.search(r"minimum size: (\d+) by (\d+)", executar("xprop", "-id", janela, "WM_NORMAL_HINTS"))
    return cliente, extensoes, (int(minimo.group(1)), int(minimo.group(2))) if minimo else (0, 0)
