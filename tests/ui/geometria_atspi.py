#!/usr/bin/python3
"""A geometria da janela do programa de verdade no GTK, lida de fora do
processo como um usuário com baixa visão a encontra: a extensão de cada
controle na árvore de acessibilidade (AT-SPI), a área cliente da janela X, a
moldura do gerenciador de janelas e a área de trabalho da tela.

    geometria_atspi.py --lumiral EXE --gravadora LIB --servico EXE --configuracao NOME

Uma configuração da tabela abaixo por rodada (o ctest as roda lado a lado):
um tamanho de tela, a área de trabalho menor pelo tamanho de um painel do
desktop (as margens do gerenciador de janelas), uma escala ou uma fonte. Na
bancada de tests/bancada (rede e tela privadas), com o openbox como
gerenciador de janelas, já que é a moldura de um gerenciador de janelas que
muda a área cliente. A cada início: a moldura dentro da área de trabalho; a
área cliente tão alta e tão larga quanto o conteúdo onde a área de trabalho
tem espaço (senão o conteúdo rola); cada controle pelo menos tão alto quanto
o seu texto, com o texto dentro dele; nenhum par de controles sobreposto; o
título não menor que um rótulo; a linha de status inteira à vista, abaixo da
área que rola. Depois, cada parada do Tab à vista quando tem o foco, e, depois
de mensagens de falha longas (palavras, uma palavra sem espaço, CJK, emoji),
as mesmas verificações com a linha de status quebrada dentro da janela.

Em cada início e depois de cada mensagem longa, a janela para de mudar de
tamanho (os ConfigureNotify dela param), em vez de o programa e o
gerenciador de janelas disputarem o tamanho. As configurações de
SOB_GERENCIADORES repetem algumas das de cima sob os gerenciadores de janelas
dos desktops (o kwin_x11), com painéis de verdade no lugar das margens
do openbox.

As configurações de AREA_PEQUENA mudam a área de trabalho com a janela
aberta (as margens do openbox, e openbox --reconfigure), a 100 % e a 200 %:
numa área de 10x10 ou de 280x24 pixels, com a janela aberta antes dela ou
nela, o campo de endereço, os botões e a linha de status inteiros à vista,
na tela; quando a área volta a ser a tela inteira, a janela do tamanho com
que abriu na tela inteira.

Precisa do /usr/bin/python3 do Debian com python3-gi e gir1.2-atspi-2.0.
"""

import json
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from bancada import mundo  # noqa: E402
from bancada.casos import conferir, executar, iniciar_teste  # noqa: E402
from bancada.comum import Falha, Prazo, esperar, parar  # noqa: E402
from bancada.programa import Programa  # noqa: E402
import gerenciadores_de_janelas  # noqa: E402
import tab_atspi  # noqa: E402
import tela_com_painel  # noqa: E402
from textos_esperados import BOTOES, CICLO_TAB, PREFIXO_MOTIVO, ROTULO_ENDERECO, TITULO_ERRO, TITULO_JANELA  # noqa: E402

# nome: tela, margem de baixo (um painel), ambiente, gtk-font-name, Xft.dpi, inícios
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

# Uma área de trabalho menor que a janela, no meio de uma tela de 1280x1024
# (painéis do desktop grandes demais, ou uma tela que encolheu), a
# 100 % e a 200 %: nome: ambiente.
AREA_PEQUENA = {
    "area_pequena": {},
    "area_pequena_gdk_scale_2": {"GDK_SCALE": "2"},
}
TELA_AREA_PEQUENA = "1280x1024"
# As áreas, largura x altura, em pixels de dispositivo: menores que a
# janela nas duas dimensões, e só na altura.
AREAS_PEQUENAS = ((10, 10), (280, 24))
# As mesmas configurações sob os gerenciadores de janelas dos desktops, cada
# um com os painéis do seu (tests/gerenciadores_de_janelas.py): o KWin
# maximiza na vertical uma janela tão alta quanto a área de trabalho. Nome:
# GERENCIADOR-CONFIGURAÇÃO; os inícios, 2 em cada.
SOB_GERENCIADORES = {
    "kwin_x11": ("1024x600", "1366x768_gdk_scale_2", "1366x768_dpi_scale_2", "1366x768_xft_dpi_192",
                 "1366x768_fonte_20"),
    "mutter": ("1024x600", "1366x768_gdk_scale_2"),
}
INICIOS_SOB_GERENCIADOR = 2
NOMES = list(CONFIGURACOES) + list(AREA_PEQUENA) + [
    f"{gerenciador}-{nome}" for gerenciador, nomes in SOB_GERENCIADORES.items() for nome in nomes]

# Motivos de falha como o serviço pode enviá-los, dentro do limite do seu
# tamanho: devem quebrar em linhas dentro da janela, nunca alargá-la.
MOTIVOS_LONGOS = {
    "palavras": " ".join(["palavra"] * 30),
    "sem_espaco": "x" * 150,
    "cjk": "无法找到该地址" * 20,
    "emoji": "\U0001F600\U0001F30D" * 40,
}
PAPEIS_FOLHA = ("label", "text", "push button", "status bar")


Retangulo = tela_com_painel.Retangulo
janela_x = tela_com_painel.janela_x


class Geometria(tab_atspi.Leitor):
    """Os objetos da janela onde a árvore de acessibilidade os põe."""

    def _retangulo(self, objeto):
        e = objeto.get_extents(self.Atspi.CoordType.SCREEN)
        return Retangulo(e.x, e.y, e.width, e.height)

    def _texto(self, objeto):
        """A extensão do texto do objeto como ele está disposto, ou None."""
        try:
            quantos = self.Atspi.Text.get_character_count(objeto)
        except Exception:  # sem a interface de texto
            return None
        if not quantos:
            return None
        e = self.Atspi.Text.get_range_extents(objeto, 0, quantos, self.Atspi.CoordType.SCREEN)
        return Retangulo(e.x, e.y, e.width, e.height)

    def ler(self):
        """A área de rolagem, a sua vista e o seu conteúdo, e as folhas."""
        rolagem = self._objetos(lambda o: o.get_role() == self.Atspi.Role.SCROLL_PANE)
        if len(rolagem) > 1:
            raise Falha(f"{len(rolagem)} áreas de rolagem na janela, e não uma")
        if not rolagem:
            # Uma janela que não rola: a sua vista é a sua área cliente.
            rolagem = self._objetos(lambda o: o.get_role() == self.Atspi.Role.FILLER)
        rolagem = rolagem[0]
        # As barras de rolagem do GTK ficam por cima da margem do conteúdo: a
        # vista é a área inteira.
        vista = self._retangulo(rolagem)
        folhas = []
        for objeto in self._objetos(lambda o: o.get_role_name() in PAPEIS_FOLHA):
            folhas.append({"papel": objeto.get_role_name(), "nome": self._nome(objeto),
                           "caixa": self._retangulo(objeto), "texto": self._texto(objeto)})
        # O que a área que rola contém: a extensão dos seus controles, à
        # vista ou não (o GTK os move quando a área rola).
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
    """Tudo o que está errado numa leitura da janela, em frases. `janela` é o
    que janela_x leu, `area` a área de trabalho, ambas em pixels de
    dispositivo do X; os da árvore de acessibilidade são os pixels lógicos do
    GTK."""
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
    # Uma linha da fonte do sistema: o rótulo mais alto, fora o título.
    linha = max(f["texto"].altura for f in rotulos if f["nome"] != TITULO_JANELA)

    # Aberta do tamanho do conteúdo onde a área de trabalho tem espaço.
    if (conteudo.y < vista.y or conteudo.baixo > vista.baixo) and not sem_espaco_vertical:
        problemas.append(f"a área cliente {cliente} é mais baixa que o conteúdo ({conteudo} numa vista "
                         f"{vista}) com espaço na tela")
    if (conteudo.x < vista.x or conteudo.direita > vista.direita) and not sem_espaco_horizontal:
        problemas.append(f"a área cliente {cliente} é mais estreita que o conteúdo ({conteudo} numa vista "
                         f"{vista}) com espaço na tela")
    # O mínimo de que o conteúdo precisa: a extensão dos seus controles
    # dentro dele e a parte da área cliente abaixo dele que é da linha de
    # status. (Os campos se esticam até a largura da janela: só a altura diz
    # alguma coisa.)
    necessario = min(conteudo.baixo - vista.y + cliente.baixo - vista.baixo, maximo[1])
    if minimo[1] < necessario:
        problemas.append(f"a altura mínima pedida ao gerenciador, {minimo[1]} px, é menor que a do conteúdo, "
                         f"{necessario} px")

    # A linha de status: à vista, abaixo da área que rola, com o texto dentro.
    if not cliente.contem(status["caixa"]):
        problemas.append(f"a linha de status {status['caixa']} sai da área cliente {cliente}")
    if status["caixa"].y < vista.baixo:
        problemas.append(f"a linha de status {status['caixa']} está dentro da área que rola ({vista})")

    for folha in folhas:
        caixa, texto = folha["caixa"], folha["texto"]
        if folha is not status and not vista.cruza(caixa):
            continue  # rolado para fora da vista: o Tab o traz (conferido ali)
        altura_texto = texto.altura if texto else linha
        if folha["papel"] != "label" and folha is not status:
            altura_texto = max(altura_texto, linha)
        if caixa.altura < altura_texto:
            problemas.append(f"{descrever(folha)} tem {caixa.altura} px de altura para {altura_texto} px de texto")
        if texto and folha["papel"] in ("label", "status bar") and not caixa.contem(texto):
            problemas.append(f"o texto de {descrever(folha)} ({texto}) sai do controle ({caixa})")
        if caixa.direita > cliente.direita and folha is status:
            problemas.append(f"{descrever(folha)} passa da largura da janela")
    # O que é desenhado de cada um: um controle rolado pela metade é cortado na vista.
    vistos = [(f, f["caixa"] if f is status else f["caixa"].recorte(vista)) for f in folhas]
    for i, (a, caixa_a) in enumerate(vistos):
        for b, caixa_b in vistos[i + 1:]:
            if caixa_a.cruza(caixa_b):
                problemas.append(f"{descrever(a)} {caixa_a} e {descrever(b)} {caixa_b} se sobrepõem")

    titulo = [f for f in rotulos if f["nome"] == TITULO_JANELA]
    if titulo and titulo[0]["texto"].altura < max(f["texto"].altura for f in rotulos if f is not titulo[0]):
        problemas.append(f"o título ({titulo[0]['texto'].altura} px) é menor que um rótulo")
    return problemas


def leitura_parada(programa, leitor, pronta=lambda janela, leitura: True, limite=10):
    """A janela X (janela_x) e a leitura da árvore de acessibilidade assim
    que ficam paradas por um momento (três iguais em seguida: a janela talvez
    ainda esteja assentando no tamanho que mediu de novo) e `pronta(janela,
    leitura)`; vencido o `limite`, as últimas."""
    anteriores = []
    prazo = Prazo(limite)
    while True:
        janela = janela_x(programa.janela)
        leitura = leitor.ler()
        anteriores = anteriores[-2:] + [(repr(janela), [(f["nome"], repr(f["caixa"])) for f in leitura["folhas"]])]
        parada = len(anteriores) == 3 and anteriores[0] == anteriores[1] == anteriores[2]
        if (parada and pronta(janela, leitura)) or not prazo.restante():
            return janela, leitura
        time.sleep(0.2)


def gerenciador_e_configuracao(nome):
    """O gerenciador de janelas e a configuração de CONFIGURACOES de um nome de NOMES."""
    gerenciador, _, configuracao = nome.rpartition("-")
    return gerenciador or "openbox", configuracao


class Execucao:
    def __init__(self, opcoes, nome):
        self.opcoes = opcoes
        self.nome = nome
        self.gerenciador, configuracao = gerenciador_e_configuracao(nome)
        self.tela, self.margem, self.ambiente, self.fonte, self.xft_dpi, self.inicios = CONFIGURACOES[configuracao]
        if self.gerenciador != "openbox":
            self.inicios = INICIOS_SOB_GERENCIADOR
        self.medidas = []
        self.execucoes = 0
        self.observador = None

    def abrir(self, banca, acessibilidade):
        """Um início do programa nesta configuração, depois que a janela
        abriu, a saudação foi falada e o campo de endereço tem o foco."""
        ambiente = dict(acessibilidade.ambiente(banca), **self.ambiente)
        if self.fonte:
            pasta = os.path.join(ambiente["HOME"], ".config", "gtk-3.0")
            os.makedirs(pasta, exist_ok=True)
            with open(os.path.join(pasta, "settings.ini"), "w", encoding="utf-8") as saida:
                saida.write(f"[Settings]\ngtk-font-name={self.fonte}\n")
        self.execucoes += 1
        falas = os.path.join(banca.pasta, f"falas-{self.execucoes}.txt")
        ambiente["LUMIRAL_TESTE_FALA_ARQUIVO"] = falas
        programa = Programa(banca, banca.executavel, falas,
                            os.path.join(banca.pasta, f"erros-{self.execucoes}.txt"), ambiente)
        programa.esperar_janela()
        self.esperar_calma(programa, "depois de mapeada")
        programa.esperar_fala(1)
        programa.ativar()
        leitor = Geometria(programa.processo.pid)
        esperar(lambda: tab_atspi.nome_do(leitor.foco()) == ROTULO_ENDERECO, 15,
                "o foco no campo de endereço")
        return programa, leitor

    def esperar_calma(self, programa, quando, desde=None):
        """Espera a janela parar de mudar de tamanho (nenhum ConfigureNotify
        por um momento) depois de mapeada, ou desde `desde`; falha se ela
        não para: o programa e o gerenciador de janelas disputam o tamanho."""
        if desde is None:
            # Visível, a janela já foi mapeada: quando, o observador o viu, se
            # a viu antes do gerenciador de janelas.
            desde = self.observador.depois_do_mapeamento(programa.janela)[0] or time.monotonic()
        try:
            eventos = self.observador.esperar_calma(programa.janela, desde)
        except Falha as falha:
            raise Falha(f"{self.nome}, {quando}: {falha}") from None
        self.medidas.append(f"{quando}: {len(eventos)} ConfigureNotify até parar")

    def conferir(self, banca, programa, leitor, quando):
        escala = int(self.ambiente.get("GDK_SCALE", "1"))
        area = banca.area_de_trabalho()
        janela, leitura = leitura_parada(programa, leitor)
        cliente = janela[0]
        conteudo, vista = leitura["conteudo"], leitura["vista"]
        self.medidas.append(f"{quando}: cliente {cliente.largura}x{cliente.altura}, controles "
                            f"{conteudo.largura * escala}x{conteudo.altura * escala} numa vista de "
                            f"{vista.largura * escala}x{vista.altura * escala}, área de trabalho "
                            f"{area.largura}x{area.altura}")
        problemas = problemas_do_leiaute(leitura, janela, escala, area)
        if problemas:
            # O que o gerenciador de janelas e o programa disseram um ao outro.
            propriedades = subprocess.run(
                ["xprop", "-id", programa.janela, "_NET_WM_STATE", "_NET_FRAME_EXTENTS", "WM_NORMAL_HINTS"],
                stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=10).stdout.decode("utf-8", "replace")
            raise Falha(f"{self.nome}, {quando}:\n  " + "\n  ".join(problemas) + "\n" + propriedades +
                        "\n".join(self.medidas))
        return leitura

    def conferir_tab(self, programa, leitor):
        """Cada uma das catorze paradas do Tab à vista quando tem o foco."""
        programa.ativar()
        for vez in range(len(CICLO_TAB)):
            esperado = CICLO_TAB[(vez + 1) % len(CICLO_TAB)]
            programa.teclar("Tab")

            def em_vista():
                nome, caixa = leitor.foco_e_caixa()
                vista = leitor.ler()["vista"]
                return nome == esperado and vista.contem(caixa) and caixa.altura > 1

            try:
                esperar(em_vista, 10, f"{esperado} com o foco e à vista")
            except Falha:
                nome, caixa = leitor.foco_e_caixa()
                raise Falha(f"{self.nome}: Tab n.º {vez + 1}: foco em {nome!r} {caixa}, à vista "
                            f"{leitor.ler()['vista']} (esperado {esperado!r} à vista)") from None

    def erro_longo(self, banca, programa, leitor, motivo, nome_motivo):
        corpo = banca.arquivo(f"falha-{nome_motivo}.json", json.dumps({"status": "fail", "message": motivo},
                                                                       ensure_ascii=False))
        servico = mundo.iniciar_servico(self.opcoes.servico, os.path.join(banca.pasta, "pedidos.txt"),
                                        "--corpo-arquivo", corpo)
        try:
            programa.ativar()
            programa.teclar("alt+i")
            programa.digitar("8.8.8.8")
            programa.teclar("Return")
            caixa = programa.esperar_caixa(TITULO_ERRO)
            programa.fechar_caixa(caixa)
        finally:
            parar(servico)
        self.esperar_calma(programa, f"depois da falha longa ({nome_motivo})", time.monotonic())
        mensagem = PREFIXO_MOTIVO + motivo + "."
        esperar(lambda: any(f["papel"] == "status bar" and f["nome"] == mensagem
                            for f in leitor.ler()["folhas"]), 10, f"a mensagem {nome_motivo} no status")
        leitura = self.conferir(banca, programa, leitor, f"depois da falha longa ({nome_motivo})")
        status = [f for f in leitura["folhas"] if f["papel"] == "status bar"][0]
        if status["texto"].altura < 2 * min(f["texto"].altura for f in leitura["folhas"] if f["papel"] == "label"):
            raise Falha(f"{self.nome}: a mensagem {nome_motivo} não quebrou em linhas: {status}")

    def fechar(self, programa, quando, pelo_gerenciador=False):
        """Alt+F4 (ou o fechamento pelo gerenciador de janelas), o fim do
        programa e a sua saída de erros sem avisos do GTK."""
        programa.fechar(pelo_gerenciador)
        conferir(programa.esperar_fim(10), 0, f"status de saída ({quando})")
        # O GTK reclama de um widget (uma barra de rolagem) com menos espaço
        # que o seu tamanho mínimo: nenhum pode ter.
        avisos = [linha for linha in programa.erros().splitlines()
                  if "Gtk-WARNING" in linha or "Gtk-CRITICAL" in linha]
        conferir(avisos, [], f"avisos do GTK ({quando})")

    def rodar(self):
        with tela_com_painel.BancadaComPainel(self.opcoes.lumiral, self.opcoes.gravadora, self.tela, self.margem,
                                              self.xft_dpi, self.gerenciador) as banca, \
                tab_atspi.Acessibilidade(banca.pasta) as acessibilidade:
            with gerenciadores_de_janelas.Observador(banca.display) as self.observador:
                self._inicios(banca, acessibilidade)
        for medida in dict.fromkeys(self.medidas):
            print(f"{self.nome}: {medida}")

    def _inicios(self, banca, acessibilidade):
        for inicio in range(1, self.inicios + 1):
            programa, leitor = self.abrir(banca, acessibilidade)
            try:
                self.conferir(banca, programa, leitor, f"início n.º {inicio}")
                if inicio == self.inicios:
                    self.conferir_tab(programa, leitor)
                    for nome_motivo, motivo in MOTIVOS_LONGOS.items():
                        self.erro_longo(banca, programa, leitor, motivo, nome_motivo)
                        self.conferir_tab(programa, leitor)
                # O Alt+F4 é do gerenciador de janelas: conferido sob o openbox.
                self.fechar(programa, f"início n.º {inicio}", pelo_gerenciador=self.gerenciador != "openbox")
            finally:
                programa.encerrar()


def problemas_da_area_pequena(leitura, janela, escala, tela):
    """O que falta, numa área de trabalho menor que a janela, para que o
    campo de endereço, os botões e a linha de status fiquem inteiros à
    vista: dentro da área cliente, os controles de cima dentro da vista da
    área que rola, e a janela dentro da tela."""
    cliente, (esquerda, direita, topo, baixo), _ = janela
    moldura = Retangulo(cliente.x - esquerda, cliente.y - topo, cliente.largura + esquerda + direita,
                        cliente.altura + topo + baixo)
    problemas = [] if tela.contem(moldura) else [f"a janela {moldura} sai da tela {tela}"]
    cliente = cliente.em_escala(escala)
    procurados = {("text", ROTULO_ENDERECO)} | {("push button", botao) for botao in BOTOES}
    for folha in leitura["folhas"]:
        de_cima = (folha["papel"], folha["nome"]) in procurados
        if not de_cima and folha["papel"] != "status bar":
            continue
        procurados.discard((folha["papel"], folha["nome"]))
        if not cliente.contem(folha["caixa"]):
            problemas.append(f"{descrever(folha)} {folha['caixa']} sai da área cliente {cliente}")
        elif de_cima and not leitura["vista"].contem(folha["caixa"]):
            problemas.append(f"{descrever(folha)} {folha['caixa']} sai da vista {leitura['vista']}")
        if folha["texto"] and folha["caixa"].altura < folha["texto"].altura:
            problemas.append(f"{descrever(folha)} tem {folha['caixa'].altura} px de altura para "
                             f"{folha['texto'].altura} px de texto")
    return problemas + [f"{papel} {nome!r} não está na janela" for papel, nome in sorted(procurados)]


class ExecucaoAreaPequena(Execucao):
    """Uma área de trabalho menor que a janela: a janela aberta nela, e
    aberta antes dela, mostra inteiros o campo de endereço, os botões e a
    linha de status; quando a área volta ao tamanho da tela, a janela volta
    ao tamanho com que abriu nela."""

    def __init__(self, opcoes, nome):
        self.opcoes = opcoes
        self.nome = nome
        self.ambiente, self.fonte = AREA_PEQUENA[nome], None
        self.escala = int(self.ambiente.get("GDK_SCALE", "1"))
        self.medidas = []
        self.execucoes = 0
        self.observador = None

    def conferir_pequena(self, banca, programa, leitor, largura, altura):
        banca.mudar_margens(banca.margens_para(largura, altura))
        tela = Retangulo(0, 0, *(int(n) for n in TELA_AREA_PEQUENA.split("x")))
        janela, leitura = leitura_parada(
            programa, leitor, lambda j, l: not problemas_da_area_pequena(l, j, self.escala, tela))
        self.medidas.append(f"área de trabalho {largura}x{altura}: cliente {janela[0].largura}x{janela[0].altura}")
        problemas = problemas_da_area_pequena(leitura, janela, self.escala, tela)
        if problemas:
            raise Falha(f"{self.nome}, área de trabalho {largura}x{altura}, cliente {janela[0]}:\n  " +
                        "\n  ".join(problemas))

    def conferir_de_volta(self, banca, programa, leitor, preferido, quando):
        """Com a área de trabalho da tela inteira de novo: a janela do
        tamanho `preferido` (largura, altura), e tudo o que conferir vê."""
        banca.mudar_margens(0)
        janela, _ = leitura_parada(programa, leitor,
                                   lambda j, _l: (j[0].largura, j[0].altura) == preferido)
        conferir((janela[0].largura, janela[0].altura), preferido,
                 f"{self.nome}: a área cliente depois que a área de trabalho voltou ({quando})")
        self.conferir(banca, programa, leitor, f"área de trabalho de volta ({quando})")

    def um_inicio(self, banca, acessibilidade, quando, preferido=None):
        """Um início: as áreas pequenas, uma depois da outra, e a tela
        inteira de volta. Sem `preferido`, a janela abre na tela inteira, e o
        tamanho com que abre é o preferido; devolve-o."""
        programa, leitor = self.abrir(banca, acessibilidade)
        try:
            if preferido is None:
                janela, _ = leitura_parada(programa, leitor)
                preferido = (janela[0].largura, janela[0].altura)
                self.medidas.append(f"{quando}: cliente {preferido[0]}x{preferido[1]}")
            for largura, altura in AREAS_PEQUENAS:
                self.conferir_pequena(banca, programa, leitor, largura, altura)
            self.conferir_de_volta(banca, programa, leitor, preferido, quando)
            # Pelo gerenciador de janelas: depois de um openbox --reconfigure,
            # o Alt+F4 dele se perdeu uma vez em algumas execuções.
            self.fechar(programa, quando, pelo_gerenciador=True)
        finally:
            programa.encerrar()
        return preferido

    def rodar(self):
        with tela_com_painel.BancadaComPainel(self.opcoes.lumiral, self.opcoes.gravadora, TELA_AREA_PEQUENA, 0,
                                              None) as banca, \
                tab_atspi.Acessibilidade(banca.pasta) as acessibilidade:
            with gerenciadores_de_janelas.Observador(banca.display) as self.observador:
                preferido = self.um_inicio(banca, acessibilidade, "aberta na tela inteira")
                banca.mudar_margens(banca.margens_para(*AREAS_PEQUENAS[0]))
                self.um_inicio(banca, acessibilidade, "aberta na área pequena", preferido)
        for medida in dict.fromkeys(self.medidas):
            print(f"{self.nome}: {medida}")


def pular_sem_gerenciador(gerenciador):
    if not shutil.which(gerenciador):
        # No CI, faltar o gerenciador de janelas é máquina quebrada, não pulo.
        print(f"sem {gerenciador}: teste " + ("reprovado no CI" if os.environ.get("CI") == "true" else "pulado"))
        sys.exit(1 if os.environ.get("CI") == "true" else mundo.SEM_BANCADA)


def main():
    configuracao = []

    def declarar(argumentos):
        argumentos.add_argument("--configuracao", required=True, choices=sorted(NOMES))
        configuracao.append(argumentos)

    def antes_de_entrar():
        opcoes, _ = configuracao[0].parse_known_args()
        pular_sem_gerenciador(gerenciador_e_configuracao(opcoes.configuracao)[0])

    opcoes = iniciar_teste(declarar, antes_de_entrar)
    (ExecucaoAreaPequena if opcoes.configuracao in AREA_PEQUENA else Execucao)(opcoes, opcoes.configuracao).rodar()
    print(f"geometria pelo AT-SPI ({opcoes.configuracao}): ok")


if __name__ == "__main__":
    executar(main)
