#!/usr/bin/python3
"""A geometria do lumiral.exe no Wine, lida de fora como um usuário com baixa
visão a encontra: a sonda MSAA (sonda_msaa.exe) dá o retângulo de cada
controle, a parte dele à vista e a altura do seu texto; o X dá a moldura da
janela e a área de trabalho.

    geometria_wine.py --wine WINE --lumiral EXE --gravadora DLL --servico EXE
                      --sonda EXE --prefixo-wine DIR --configuracao NOME

Uma configuração da tabela abaixo por rodada: uma tela cuja área de trabalho
é menor que a tela (um painel do desktop, pelas margens do openbox), a 96,
144 e 192 DPI, com a fonte de mensagens do próprio Wine ou uma mais larga no
tamanho da Segoe UI. Em cada escala: ao abrir e depois de uma mensagem de
falha longa, a janela dentro da área de trabalho, cada controle à vista pelo
menos tão alto quanto o seu texto, nenhum sobreposto a outro, o título não
menor que um rótulo, a janela inteira à vista onde a área de trabalho tem
espaço para ela, e a linha de status inteira à vista; depois, cada parada do
Tab à vista quando tem o foco, com a linha de status ainda à vista. O prefixo
é só do teste: a escala e a fonte dele são mudadas aqui.
"""

import json
import os
import struct
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "ui"))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import acessibilidade_wine  # noqa: E402
from bancada.casos import conferir, iniciar_teste  # noqa: E402
from bancada.comum import Falha, esperar  # noqa: E402
from bancada.programa import capturar  # noqa: E402
import lumiral_exe_wine as wine_bancada  # noqa: E402
import tela_com_painel  # noqa: E402
from textos_esperados import CICLO_TAB, PREFIXO_MOTIVO, TITULO_ERRO  # noqa: E402

# nome: tela, fonte de mensagens (face, altura a 96 DPI) ou None para a do próprio Wine
CONFIGURACOES = {
    "1024x600": ("1024x600", None),
    "1366x768": ("1366x768", None),
    "1920x1080": ("1920x1080", None),
    "1366x768_fonte_larga": ("1366x768", ("DejaVu Sans", -12)),
}
DPIS = (96, 144, 192)
MARGEM_PAINEL = 32
# Palavras, depois uma palavra sem espaço: as duas devem quebrar dentro da janela.
MOTIVO = " ".join(["palavra"] * 20) + " " + "x" * 120
LONGO = PREFIXO_MOTIVO + MOTIVO + "."
CHAVE_METRICAS = r"HKCU\Control Panel\Desktop\WindowMetrics"


def definir_fonte(wine, ambiente, fonte):
    """A fonte de mensagens do sistema (a do texto de cada controle), como um
    LOGFONTW; None põe de volta a do próprio Wine."""
    if fonte is None:
        comando = [wine, "reg", "delete", CHAVE_METRICAS, "/v", "MessageFont", "/f"]
    else:
        nome, altura = fonte
        logfont = struct.pack("<5l8B64s", altura, 0, 0, 0, 400, 0, 0, 0, 1, 0, 0, 0, 0,
                              nome.encode("utf-16-le").ljust(64, b"\0"))
        comando = [wine, "reg", "add", CHAVE_METRICAS, "/v", "MessageFont", "/t", "REG_BINARY", "/d",
                   logfont.hex(), "/f"]
    subprocess.run(comando, env=ambiente, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, check=fonte is not None, timeout=60)


def visivel(controle):
    return tela_com_painel.Retangulo(controle["visivel_x"], controle["visivel_y"], controle["visivel_largura"],
                                     controle["visivel_altura"])


def inteiro(controle):
    return tela_com_painel.Retangulo(controle["x"], controle["y"], controle["largura"], controle["altura"])


def em_vista(controle):
    return repr(visivel(controle)) == repr(inteiro(controle))


def status_de(controles):
    return [c for c in acessibilidade_wine.folhas(controles) if c["classe"] == "Static"][-1]


class Geometria(acessibilidade_wine.Verificacoes):
    def __init__(self, opcoes, banca, configuracao):
        super().__init__(opcoes, banca)
        self.configuracao = configuracao
        self.medidas = []

    def problemas(self, programa, controles, dpi):
        todos = acessibilidade_wine.folhas(controles)
        problemas = []
        if any(c["dpi"] != dpi for c in todos):
            problemas.append(f"a tela não está a {dpi} DPI: {todos[0]['dpi']}")
        area = self.banca.area_de_trabalho()
        cliente, (esquerda, direita, topo, baixo), _ = tela_com_painel.janela_x(programa.janela)
        moldura = tela_com_painel.Retangulo(cliente.x - esquerda, cliente.y - topo,
                                            cliente.largura + esquerda + direita, cliente.altura + topo + baixo)
        # A janela e a área de trabalho como o Windows as informa ao programa:
        # o Wine conta uma moldura própria, um pouco mais grossa que a do
        # gerenciador de janelas, e o gerenciador de janelas posiciona a
        # janela; a janela na tela pode passar da área de trabalho em até a
        # diferença entre as duas molduras.
        janela, trabalho = (tela_com_painel.Retangulo(*todos[0][chave]) for chave in ("janela", "trabalho"))
        if janela.largura > trabalho.largura or janela.altura > trabalho.altura:
            problemas.append(f"a janela {janela} é maior que a área de trabalho {trabalho} do Windows")
        folga_x = max(0, janela.largura - todos[0]["cliente_largura"] - esquerda - direita)
        folga_y = max(0, janela.altura - todos[0]["cliente_altura"] - topo - baixo)
        tolerada = tela_com_painel.Retangulo(area.x - folga_x, area.y - folga_y, area.largura + 2 * folga_x,
                                             area.altura + 2 * folga_y)
        if not tolerada.contem(moldura):
            problemas.append(f"a janela {moldura} sai da área de trabalho {area}")
        com_espaco = janela.altura < trabalho.altura - 1 and janela.largura < trabalho.largura - 1
        titulo, status = todos[0], status_de(controles)
        self.medidas.append(f"{dpi} DPI: cliente {todos[0]['cliente_largura']}x{todos[0]['cliente_altura']}, "
                            f"janela {janela.largura}x{janela.altura}, área de trabalho "
                            f"{trabalho.largura}x{trabalho.altura}")
        if not em_vista(status):
            problemas.append(f"a linha de status não está toda à vista: {visivel(status)} de {inteiro(status)}")
        if status["x"] + status["largura"] > status["cliente_largura"]:
            problemas.append(f"a linha de status passa da largura da janela: {inteiro(status)}")
        if status["largura_texto_quebrado"] > status["largura"]:
            problemas.append(f"o texto da linha de status, {status['largura_texto_quebrado']} px de largura, "
                             f"sai dela ({status['largura']} px)")
        for c in todos:
            if com_espaco and not em_vista(c):
                problemas.append(f"{acessibilidade_wine.descrever(c)} fora de vista com espaço na tela: "
                                 f"{visivel(c)} de {inteiro(c)}")
            if not visivel(c).altura:
                continue
            texto = c["altura_texto_titulo"] if c is titulo else (
                c["altura_texto_quebrado"] if c is status else c["altura_texto"])
            if c["altura"] < texto:
                problemas.append(f"{acessibilidade_wine.descrever(c)} tem {c['altura']} px de altura para {texto} "
                                 f"px de texto")
        for i, a in enumerate(todos):
            for b in todos[i + 1:]:
                if visivel(a).cruza(visivel(b)):
                    problemas.append(f"{acessibilidade_wine.descrever(a)} e {acessibilidade_wine.descrever(b)} se "
                                     f"sobrepõem")
        rotulos = [c for c in todos if c["classe"] == "Static" and c is not titulo and c is not status]
        if titulo["altura_texto_titulo"] < max(c["altura_texto"] for c in rotulos):
            problemas.append(f"o título ({titulo['altura_texto_titulo']} px) é menor que um rótulo")
        return problemas

    def conferir(self, programa, dpi, quando):
        problemas = self.problemas(programa, self.sonda.controles(), dpi)
        if problemas:
            raise Falha(f"{self.configuracao} a {dpi} DPI, {quando}:\n  " + "\n  ".join(problemas))

    def conferir_tab(self, programa, dpi, quando):
        """Cada parada do Tab à vista quando tem o foco, e a linha de status também."""
        programa.ativar()
        atual = acessibilidade_wine.descrever(self.sonda.foco())
        for vez in range(len(CICLO_TAB)):
            programa.teclar("Tab")
            foco = self.esperar_foco(atual, f"o foco sair de {atual} (Tab n.º {vez + 1})")
            atual = acessibilidade_wine.descrever(foco)
            status = status_de(self.sonda.controles())
            if not em_vista(foco) or not em_vista(status):
                raise Falha(f"{self.configuracao} a {dpi} DPI, {quando}, Tab n.º {vez + 1}: {atual} "
                            f"{visivel(foco)} de {inteiro(foco)}, status {visivel(status)} de "
                            f"{inteiro(status)}")

    def geometria(self, dpi):
        programa = self.abrir()
        try:
            self.conferir(programa, dpi, "ao abrir")
            self.conferir_tab(programa, dpi, "ao abrir")
            programa.ativar()
            programa.teclar("alt+i")
            programa.digitar("200.160.2.3")
            programa.teclar("Return")
            caixa = programa.caixa_de_erro()
            conferir(programa.esperar_fala(3)[2], LONGO, "mensagem longa falada")
            wine_bancada.ativar(caixa)
            programa.teclar("Return")
            esperar(lambda: not wine_bancada.xdotool("search", "--onlyvisible", "--name", f"^{TITULO_ERRO}$"),
                    10, "a caixa \"Erro\" fechar")
            status = status_de(self.sonda.controles())
            conferir(status.get("nome"), LONGO, "linha de status")
            if status["altura_texto_quebrado"] <= status["altura_texto"]:
                raise Falha(f"a mensagem longa cabe numa linha só a {dpi} DPI: o teste não quebra linhas")
            self.conferir(programa, dpi, "com a mensagem longa")
            self.conferir_tab(programa, dpi, "com a mensagem longa")
            destino = self.captura(f"geometria-{self.configuracao}-{dpi}dpi.png")
            if destino:
                capturar(programa.janela, destino)
            self.fechar(programa)
        finally:
            programa.encerrar()


def declarar(argumentos):
    wine_bancada.declarar_wine(argumentos)
    argumentos.add_argument("--sonda", required=True)
    argumentos.add_argument("--configuracao", required=True, choices=sorted(CONFIGURACOES))
    argumentos.add_argument("--capturas")


def main():
    opcoes = iniciar_teste(declarar)
    prefixo = wine_bancada.preparar_wine(opcoes)
    tela, fonte = CONFIGURACOES[opcoes.configuracao]
    verificacoes = None
    try:
        with tela_com_painel.BancadaComPainel(opcoes.lumiral, opcoes.gravadora, tela, MARGEM_PAINEL,
                                              None) as banca:
            ambiente = banca.ambiente_grafico()
            wine_bancada.iniciar_servidor_wine(opcoes.wine, prefixo, ambiente)
            verificacoes = Geometria(opcoes, banca, opcoes.configuracao)
            definir_fonte(opcoes.wine, ambiente, fonte)
            corpo = banca.arquivo("longa.json", json.dumps({"status": "fail", "message": MOTIVO},
                                                           ensure_ascii=False))
            with wine_bancada.ServicoFalso(opcoes, banca, "longa", "--corpo-arquivo", corpo):
                for dpi in DPIS:
                    acessibilidade_wine.definir_dpi(opcoes.wine, ambiente, dpi)
                    verificacoes.rodar(f"geometria_{dpi}_dpi", verificacoes.geometria, dpi)
    finally:
        wine_bancada.parar_servidor_wine()
    for medida in verificacoes.medidas if verificacoes else []:
        print(f"{opcoes.configuracao}: {medida}")
    print(f"geometria no Wine ({opcoes.configuracao}): {verificacoes.aprovadas} aprovadas, "
          f"{len(verificacoes.falhas)} reprovadas")
    return 1 if verificacoes.falhas else 0


if __name__ == "__main__":
    sys.exit(main())
