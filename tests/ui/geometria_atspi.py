#!/usr/bin/python3
"""The window's geometry in the real program on GTK, read from outside the
process as a low-vision user meets it: every control's extents from the
accessibility tree (AT-SPI), the X window's client area, the window
manager's frame and the screen's work area.

    geometria_atspi.py --lumiral EXE --gravadora LIB --servico EXE --configuracao NOME

One configuration of the table below per run (ctest runs them side by
side): a screen size, a desktop panel's worth of work area taken away (the
window manager's margins), a scaling or a font. On the bench of
tests/ponta_a_ponta (private network and display) with openbox as the window
manager, since a window manager's frame is what changes the client area.
At every start: the frame within the work area; the client area as tall and
wide as the content wherever the work area has room (else the content
scrolls); each control at least as tall as its text, its text inside it; no
two controls overlapping; the heading no smaller than a label; the status
line wholly in view, below the scrolling area. Then every Tab stop in view
when it has the focus, and after long failure messages (words, one word with
no space, CJK, emoji) the same checks with the status line wrapped inside
the window.

Needs Debian's /usr/bin/python3 with python3-gi and gir1.2-atspi-2.0.
"""

import argparse
import json
import os
import shutil
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import bancada  # noqa: E402
import tab_atspi  # noqa: E402
import tela_com_painel  # noqa: E402

# name: screen, bottom margin (a panel), environment, gtk-font-name, Xft.dpi, starts
CONFIGURACOES = {
    "1366x768": ("1366x768", 32, {}, None, None, 10),
    "1024x600": ("1024x600", 32, {}, None, None, 5),
    "1280x1024": ("1280x1024", 32, {}, None, None, 3),
    "1366x768_gdk_scale_2": ("1366x768", 32, {"GDK_SCALE": "2"}, None, None, 1),
    "1024x600_gdk_scale_2": ("1024x600", 32, {"GDK_SCALE": "2"}, None, None, 5),
    "1920x1080_gdk_scale_2": ("1920x1080", 32, {"GDK_SCALE": "2"}, None, None, 1),
    "1366x768_dpi_scale_1.5": ("1366x768", 32, {"GDK_DPI_SCALE": "1.5"}, None, None, 1),
    "1366x768_dpi_scale_2": ("1366x768", 32, {"GDK_DPI_SCALE": "2"}, None, None, 1),
    "1024x600_dpi_scale_2": ("1024x600", 32, {"GDK_DPI_SCALE": "2"}, None, None, 1),
    "1366x768_xft_dpi_192": ("1366x768", 32, {}, None, 192, 1),
    "1366x768_fonte_20": ("1366x768", 32, {}, "DejaVu Sans 20", None, 1),
    "1024x600_fonte_16": ("1024x600", 32, {}, "DejaVu Sans 16", None, 1),
}

PREFIXO_MOTIVO = "Não foi possível localizar o IP. Motivo: "
# Failure reasons as the service may send them, within the bound on their
# length: they must wrap inside the window, never widen it.
MOTIVOS_LONGOS = {
    "palavras": " ".join(["palavra"] * 30),
    "sem_espaco": "x" * 150,
    "cjk": "无法找到该地址" * 20,
    "emoji": "\U0001F600\U0001F30D" * 40,
}
PAPEIS_FOLHA = ("label", "text", "push button", "status bar")


executar = tela_com_painel.executar
Retangulo = tela_com_painel.Retangulo
janela_x = tela_com_painel.janela_x


class Geometria(tab_atspi.Leitor):
    """The window's objects as the accessibility tree places them."""

    def _retangulo(self, objeto):
        e = objeto.get_extents(self.Atspi.CoordType.SCREEN)
        return Retangulo(e.x, e.y, e.width, e.height)

    def _texto(self, objeto):
        """The extents of the object's text as it is laid out, or None."""
        try:
            quantos = self.Atspi.Text.get_character_count(objeto)
        except Exception:  # no text interface
            return None
        if not quantos:
            return None
        e = self.Atspi.Text.get_range_extents(objeto, 0, quantos, self.Atspi.CoordType.SCREEN)
        return Retangulo(e.x, e.y, e.width, e.height)

    def ler(self):
        """The scroll pane, its viewport and content, and the leaves."""
        rolagem = self._objetos(lambda o: o.get_role() == self.Atspi.Role.SCROLL_PANE)
        if len(rolagem) > 1:
            raise bancada.Falha(f"{len(rolagem)} áreas de rolagem na janela, e não uma")
        if not rolagem:
            # A window that does not scroll: its view is its client area.
            rolagem = self._objetos(lambda o: o.get_role() == self.Atspi.Role.FILLER)
        rolagem = rolagem[0]
        # GTK's scroll bars overlay the content's margin: the view is the
        # whole pane.
        vista = self._retangulo(rolagem)
        folhas = []
        for objeto in self._objetos(lambda o: o.get_role_name() in PAPEIS_FOLHA):
            folhas.append({"papel": objeto.get_role_name(), "nome": self._nome(objeto),
                           "caixa": self._retangulo(objeto), "texto": self._texto(objeto)})
        # What the scrolling area holds: the extents of its controls, in
        # view or not (GTK moves them as the area scrolls).
        rolaveis = [f["caixa"] for f in folhas if f["papel"] != "status bar"]
        x, y = min(c.x for c in rolaveis), min(c.y for c in rolaveis)
        conteudo = tela_com_painel.Retangulo(x, y, max(c.direita for c in rolaveis) - x,
                                             max(c.baixo for c in rolaveis) - y)
        return {"vista": vista, "conteudo": conteudo, "folhas": folhas}

    def foco_e_caixa(self):
        focados = self._objetos(lambda o: o.get_state_set().contains(self.Atspi.StateType.FOCUSED))
        if not focados:
            return None, None
        return self._nome(focados[-1]), self._retangulo(focados[-1])


def descrever(folha):
    return f"{folha['papel']} {folha['nome']!r}"


def problemas_do_leiaute(leitura, janela, escala, area):
    """Everything wrong with one reading of the window, as sentences.
    `janela` is what janela_x read, `area` the work area, both in X's device
    pixels; the accessibility tree's are GTK's logical ones."""
    problemas = []
    cliente, (esquerda, direita, topo, baixo), minimo = janela
    moldura = Retangulo(cliente.x - esquerda, cliente.y - topo, cliente.largura + esquerda + direita,
                        cliente.altura + topo + baixo)
    if not area.contem(moldura):
        problemas.append(f"a janela {moldura} sai da área de trabalho {area}")
    sem_espaco_vertical = moldura.altura >= area.altura - escala
    sem_espaco_horizontal = moldura.largura >= area.largura - escala
    maximo = ((area.largura - esquerda - direita) // escala, (area.altura - topo - baixo) // escala)
    minimo = (minimo[0] // escala, minimo[1] // escala)
    cliente = cliente.em_escala(escala)
    vista, conteudo, folhas = leitura["vista"], leitura["conteudo"], leitura["folhas"]
    status = [f for f in folhas if f["papel"] == "status bar"]
    if len(status) != 1:
        return problemas + [f"{len(status)} linhas de status"]
    status = status[0]
    rotulos = [f for f in folhas if f["papel"] == "label" and f["texto"]]
    # One line of the system font: the tallest label but the heading.
    linha = max(f["texto"].altura for f in rotulos if f["nome"] != bancada.TITULO)

    # Opened at the content's size wherever the work area has room.
    if (conteudo.y < vista.y or conteudo.baixo > vista.baixo) and not sem_espaco_vertical:
        problemas.append(f"a área cliente {cliente} é mais baixa que o conteúdo ({conteudo} numa vista "
                         f"{vista}) com espaço na tela")
    if (conteudo.x < vista.x or conteudo.direita > vista.direita) and not sem_espaco_horizontal:
        problemas.append(f"a área cliente {cliente} é mais estreita que o conteúdo ({conteudo} numa vista "
                         f"{vista}) com espaço na tela")
    # What the content needs at least: its controls' extents within it,
    # and the status line's share of the client area below it.
    # (The fields stretch to the window's width: only the height tells.)
    necessario = min(conteudo.baixo - vista.y + cliente.baixo - vista.baixo, maximo[1])
    if minimo[1] < necessario:
        problemas.append(f"a altura mínima pedida ao gerenciador, {minimo[1]} px, é menor que a do conteúdo, "
                         f"{necessario} px")

    # The status line: in view, below the scrolling area, its text inside.
    if not cliente.contem(status["caixa"]):
        problemas.append(f"a linha de status {status['caixa']} sai da área cliente {cliente}")
    if status["caixa"].y < vista.baixo:
        problemas.append(f"a linha de status {status['caixa']} está dentro da área que rola ({vista})")

    for folha in folhas:
        caixa, texto = folha["caixa"], folha["texto"]
        if folha is not status and not vista.cruza(caixa):
            continue  # scrolled out of view: Tab brings it in (checked there)
        altura_texto = texto.altura if texto else linha
        if folha["papel"] != "label" and folha is not status:
            altura_texto = max(altura_texto, linha)
        if caixa.altura < altura_texto:
            problemas.append(f"{descrever(folha)} tem {caixa.altura} px de altura para {altura_texto} px de texto")
        if texto and folha["papel"] in ("label", "status bar") and not caixa.contem(texto):
            problemas.append(f"o texto de {descrever(folha)} ({texto}) sai do controle ({caixa})")
        if caixa.direita > cliente.direita and folha is status:
            problemas.append(f"{descrever(folha)} passa da largura da janela")
    # What is drawn of each: a control half scrolled out is cut at the view.
    vistos = [(f, f["caixa"] if f is status else f["caixa"].recorte(vista)) for f in folhas]
    for i, (a, caixa_a) in enumerate(vistos):
        for b, caixa_b in vistos[i + 1:]:
            if caixa_a.cruza(caixa_b):
                problemas.append(f"{descrever(a)} {caixa_a} e {descrever(b)} {caixa_b} se sobrepõem")

    titulo = [f for f in rotulos if f["nome"] == bancada.TITULO]
    if titulo and titulo[0]["texto"].altura < max(f["texto"].altura for f in rotulos if f is not titulo[0]):
        problemas.append(f"o título ({titulo[0]['texto'].altura} px) é menor que um rótulo")
    return problemas


class Execucao:
    def __init__(self, opcoes, nome):
        self.opcoes = opcoes
        self.nome = nome
        self.tela, self.margem, self.ambiente, self.fonte, self.xft_dpi, self.inicios = CONFIGURACOES[nome]
        self.medidas = []
        self.execucoes = 0

    def abrir(self, banca, acessibilidade):
        """A start of the program in this configuration, once its window is
        up, it has greeted and the address field has the focus."""
        ambiente = dict(acessibilidade.ambiente(banca), **self.ambiente)
        if self.fonte:
            pasta = os.path.join(ambiente["HOME"], ".config", "gtk-3.0")
            os.makedirs(pasta, exist_ok=True)
            with open(os.path.join(pasta, "settings.ini"), "w", encoding="utf-8") as saida:
                saida.write(f"[Settings]\ngtk-font-name={self.fonte}\n")
        self.execucoes += 1
        falas = os.path.join(banca.pasta, f"falas-{self.execucoes}.txt")
        ambiente["LUMIRAL_TESTE_FALA_ARQUIVO"] = falas
        programa = bancada.Programa(banca, banca.executavel, falas,
                                    os.path.join(banca.pasta, f"erros-{self.execucoes}.txt"), ambiente)
        programa.esperar_janela()
        programa.esperar_fala(1)
        programa.ativar()
        leitor = Geometria(programa.processo.pid)
        bancada.esperar(lambda: tab_atspi.nome_do(leitor.foco()) == tab_atspi.ENDERECO, 15,
                        "o foco no campo de endereço")
        return programa, leitor

    def conferir(self, banca, programa, leitor, quando):
        escala = int(self.ambiente.get("GDK_SCALE", "1"))
        area = banca.area_de_trabalho()
        # The window may still be settling into the size it measured again
        # once shown: the reading that counts is one that holds still for a
        # moment (three alike in a row).
        anteriores = []
        for _ in range(50):
            janela = janela_x(programa.janela)
            leitura = leitor.ler()
            anteriores = anteriores[-2:] + [(repr(janela), [(f["nome"], repr(f["caixa"])) for f in leitura["folhas"]])]
            if len(anteriores) == 3 and anteriores[0] == anteriores[1] == anteriores[2]:
                break
            time.sleep(0.2)
        cliente = janela[0]
        conteudo, vista = leitura["conteudo"], leitura["vista"]
        self.medidas.append(f"{quando}: cliente {cliente.largura}x{cliente.altura}, controles "
                            f"{conteudo.largura * escala}x{conteudo.altura * escala} numa vista de "
                            f"{vista.largura * escala}x{vista.altura * escala}, área de trabalho "
                            f"{area.largura}x{area.altura}")
        problemas = problemas_do_leiaute(leitura, janela, escala, area)
        if problemas:
            raise bancada.Falha(f"{self.nome}, {quando}:\n  " + "\n  ".join(problemas))
        return leitura

    def conferir_tab(self, programa, leitor):
        """Each of the fourteen Tab stops in view when it has the focus."""
        programa.ativar()
        for vez in range(len(tab_atspi.CICLO_TAB)):
            esperado = tab_atspi.CICLO_TAB[(vez + 1) % len(tab_atspi.CICLO_TAB)]
            programa.teclar("Tab")

            def em_vista():
                nome, caixa = leitor.foco_e_caixa()
                vista = leitor.ler()["vista"]
                return nome == esperado and vista.contem(caixa) and caixa.altura > 1

            try:
                bancada.esperar(em_vista, 10, f"{esperado} com o foco e à vista")
            except bancada.Falha:
                nome, caixa = leitor.foco_e_caixa()
                raise bancada.Falha(f"{self.nome}: Tab n.º {vez + 1}: foco em {nome!r} {caixa}, à vista "
                                    f"{leitor.ler()['vista']} (esperado {esperado!r} à vista)") from None

    def erro_longo(self, banca, programa, leitor, motivo, nome_motivo):
        corpo = banca.arquivo(f"falha-{nome_motivo}.json", json.dumps({"status": "fail", "message": motivo},
                                                                       ensure_ascii=False))
        servico = bancada.iniciar_servico(self.opcoes.servico, os.path.join(banca.pasta, "pedidos.txt"),
                                          "--corpo-arquivo", corpo)
        try:
            programa.ativar()
            programa.teclar("alt+i")
            programa.digitar("8.8.8.8")
            programa.teclar("Return")
            caixa = programa.esperar_caixa("Erro")
            programa.fechar_caixa(caixa)
        finally:
            bancada.parar(servico)
        mensagem = PREFIXO_MOTIVO + motivo + "."
        bancada.esperar(lambda: any(f["papel"] == "status bar" and f["nome"] == mensagem
                                    for f in leitor.ler()["folhas"]), 10, f"a mensagem {nome_motivo} no status")
        leitura = self.conferir(banca, programa, leitor, f"depois da falha longa ({nome_motivo})")
        status = [f for f in leitura["folhas"] if f["papel"] == "status bar"][0]
        if status["texto"].altura < 2 * min(f["texto"].altura for f in leitura["folhas"] if f["papel"] == "label"):
            raise bancada.Falha(f"{self.nome}: a mensagem {nome_motivo} não quebrou em linhas: {status}")

    def rodar(self):
        with tela_com_painel.BancadaComPainel(self.opcoes.lumiral, self.opcoes.gravadora, self.tela, self.margem,
                              self.xft_dpi) as banca, tab_atspi.Acessibilidade(banca.pasta) as acessibilidade:
            for inicio in range(1, self.inicios + 1):
                programa, leitor = self.abrir(banca, acessibilidade)
                try:
                    self.conferir(banca, programa, leitor, f"início n.º {inicio}")
                    if inicio == self.inicios:
                        self.conferir_tab(programa, leitor)
                        for nome_motivo, motivo in MOTIVOS_LONGOS.items():
                            self.erro_longo(banca, programa, leitor, motivo, nome_motivo)
                            self.conferir_tab(programa, leitor)
                    programa.ativar()
                    programa.teclar("alt+F4")
                    bancada.conferir(programa.esperar_fim(10), 0, "status de saída")
                    # GTK complains of a widget (a scroll bar) allocated below
                    # its minimum size: none may be.
                    avisos = [linha for linha in programa.erros().splitlines()
                              if "Gtk-WARNING" in linha or "Gtk-CRITICAL" in linha]
                    bancada.conferir(avisos, [], f"avisos do GTK no início n.º {inicio}")
                finally:
                    programa.encerrar()
        for medida in dict.fromkeys(self.medidas):
            print(f"{self.nome}: {medida}")


def main():
    argumentos = argparse.ArgumentParser()
    argumentos.add_argument("--lumiral", required=True)
    argumentos.add_argument("--gravadora", required=True)
    argumentos.add_argument("--servico", required=True)
    argumentos.add_argument("--configuracao", required=True, choices=sorted(CONFIGURACOES))
    opcoes = argumentos.parse_args()
    if not shutil.which("openbox"):
        # In CI a missing window manager is a broken machine, not a skip.
        print("sem openbox: teste " + ("reprovado no CI" if os.environ.get("CI") == "true" else "pulado"))
        sys.exit(1 if os.environ.get("CI") == "true" else bancada.SEM_BANCADA)
    bancada.entrar_no_namespace()
    Execucao(opcoes, opcoes.configuracao).rodar()
    print(f"geometria pelo AT-SPI ({opcoes.configuracao}): ok")


if __name__ == "__main__":
    bancada.executar(main)
