#!/usr/bin/python3
"""Mede a geometria da janela do programa sob os gerenciadores de janelas dos
desktops, cada um com os painéis do seu (tests/gerenciadores_de_janelas.py),
em cada configuração de tela, escala e fonte, com os mesmos critérios de
tests/ui/geometria_atspi.py, e escreve uma tabela: por gerenciador e
configuração, em quantos inícios

- a moldura, barra de título incluída, ficou dentro da área de trabalho;
- a linha de status ficou inteira à vista no início e depois das quatro
  mensagens de falha longas;
- cada parada do Tab ficou inteira à vista;
- os ConfigureNotify da janela pararam até um segundo depois de mapeada.

    matriz_gerenciadores.py --lumiral EXE --gravadora LIB --servico EXE
                            [--inicios N] [--gerenciadores G,...] [--configuracoes C,...]

Não é um teste da suíte: mede, e sai com 0 mesmo com células reprovadas.
Precisa do /usr/bin/python3 do Debian com python3-gi e gir1.2-atspi-2.0.
"""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from bancada.casos import executar, iniciar_teste  # noqa: E402
from bancada.comum import Falha, esperar  # noqa: E402
import geometria_atspi  # noqa: E402
import gerenciadores_de_janelas  # noqa: E402
import tab_atspi  # noqa: E402
import tela_com_painel  # noqa: E402
from textos_esperados import CICLO_TAB  # noqa: E402

GERENCIADORES = ("mutter", "kwin_x11", "xfwm4", "marco", "metacity", "openbox", "icewm")
# nome: tela, ambiente, gtk-font-name, Xft.dpi
CONFIGURACOES = {
    "1366x768": ("1366x768", {}, None, None),
    "1024x600": ("1024x600", {}, None, None),
    "1366x768 GDK_SCALE=2": ("1366x768", {"GDK_SCALE": "2"}, None, None),
    "1280x720 GDK_SCALE=2": ("1280x720", {"GDK_SCALE": "2"}, None, None),
    "GDK_DPI_SCALE=1.5": ("1366x768", {"GDK_DPI_SCALE": "1.5"}, None, None),
    "GDK_DPI_SCALE=2": ("1366x768", {"GDK_DPI_SCALE": "2"}, None, None),
    "Xft.dpi 192": ("1366x768", {}, None, 192),
    "Sans 20": ("1366x768", {}, "Sans 20", None),
    "HighContrast": ("1366x768", {"GTK_THEME": "HighContrast"}, None, None),
}
CRITERIOS = ("moldura", "status", "tab", "calma")


class Medicao(geometria_atspi.Execucao):
    """Os inícios de uma célula, cada um medido em vez de reprovado."""

    def __init__(self, opcoes, gerenciador, configuracao):
        self.opcoes = opcoes
        self.nome = f"{gerenciador} {configuracao}"
        self.gerenciador = gerenciador
        self.tela, self.ambiente, self.fonte, self.xft_dpi = CONFIGURACOES[configuracao]
        self.margem = 32
        self.medidas = []
        self.execucoes = 0
        self.observador = None
        self.notas = []

    def _moldura_e_status(self, banca, programa, leitor):
        """(moldura e barra de título na área de trabalho, linha de status inteira à vista)."""
        escala = int(self.ambiente.get("GDK_SCALE", "1"))
        area = banca.area_de_trabalho()
        janela, leitura = geometria_atspi.leitura_parada(programa, leitor)
        cliente, (esquerda, direita, topo, baixo), _ = janela
        moldura = tela_com_painel.Retangulo(cliente.x - esquerda, cliente.y - topo,
                                            cliente.largura + esquerda + direita, cliente.altura + topo + baixo)
        status = [f for f in leitura["folhas"] if f["papel"] == "status bar"]
        cliente_logico = cliente.em_escala(escala)
        area_logica = area.em_escala(escala)
        status_ok = len(status) == 1 and cliente_logico.contem(status[0]["caixa"]) and \
            area_logica.contem(status[0]["caixa"])
        if not area.contem(moldura):
            self.notas.append(f"moldura {moldura} fora de {area}")
        if not status_ok:
            self.notas.append(f"status {status[0]['caixa'] if status else None} fora de {cliente_logico}/{area_logica}")
        return area.contem(moldura), status_ok

    def _tab(self, programa, leitor, banca):
        """Cada parada do Tab inteira à vista e dentro da área de trabalho."""
        escala = int(self.ambiente.get("GDK_SCALE", "1"))
        area = banca.area_de_trabalho().em_escala(escala)
        programa.ativar()
        for vez in range(len(CICLO_TAB)):
            esperado = CICLO_TAB[(vez + 1) % len(CICLO_TAB)]
            programa.teclar("Tab")

            def focado():
                nome, caixa = leitor.foco_e_caixa()
                return (nome, caixa) if nome == esperado else None

            try:
                _, caixa = esperar(focado, 10, f"o foco em {esperado}")
                # A caixa assenta depois que a área rolou.
                time.sleep(0.3)
                _, caixa = leitor.foco_e_caixa()
            except Falha:
                self.notas.append(f"Tab n.º {vez + 1}: o foco não chegou a {esperado!r}")
                return False
            vista = leitor.ler()["vista"]
            if not (vista.contem(caixa) and area.contem(caixa) and caixa.altura > 1):
                self.notas.append(f"Tab n.º {vez + 1}: {esperado!r} {caixa} fora da vista {vista}")
                return False
        return True

    def um_inicio(self, banca, acessibilidade):
        resultado = dict.fromkeys(CRITERIOS, False)
        calma = True
        try:
            programa, leitor = self.abrir_medindo(banca, acessibilidade)
        except Falha as falha:
            self.notas.append(str(falha).splitlines()[0])
            return resultado
        try:
            mapeada, eventos = self.observador.depois_do_mapeamento(programa.janela)
            ultimo = eventos[-1][0] - mapeada if eventos and mapeada else 0
            calma = ultimo <= 1.0
            if not calma:
                self.notas.append(f"{len(eventos)} ConfigureNotify, o último {ultimo:.2f} s depois do mapeamento")
            moldura, status = self._moldura_e_status(banca, programa, leitor)
            tab = self._tab(programa, leitor, banca)
            for nome_motivo, motivo in geometria_atspi.MOTIVOS_LONGOS.items():
                try:
                    self.erro_longo(banca, programa, leitor, motivo, nome_motivo)
                except Falha as falha:
                    self.notas.append(f"depois de {nome_motivo}: {str(falha).splitlines()[-1].strip()}")
                m, s = self._moldura_e_status(banca, programa, leitor)
                moldura, status = moldura and m, status and s
            tab = tab and self._tab(programa, leitor, banca)
            resultado.update(moldura=moldura, status=status, tab=tab, calma=calma)
        except Falha as falha:
            self.notas.append(str(falha).splitlines()[0])
            resultado["calma"] = calma
        finally:
            programa.encerrar()
        return resultado

    def abrir_medindo(self, banca, acessibilidade):
        """Como abrir, sem reprovar uma janela que não para: a disputa é
        medida (o último ConfigureNotify)."""
        espera = self.esperar_calma
        self.esperar_calma = lambda *_argumentos, **_nomeados: None
        try:
            programa, leitor = self.abrir(banca, acessibilidade)
        finally:
            self.esperar_calma = espera
        # Dá à disputa, se houver, tempo de se mostrar.
        self.observador.coletar(3)
        return programa, leitor

    def erro_longo(self, banca, programa, leitor, motivo, nome_motivo):
        espera = self.esperar_calma

        def sem_reprovar(*argumentos, **nomeados):
            try:
                espera(*argumentos, **nomeados)
            except Falha as falha:
                self.notas.append(str(falha))

        self.esperar_calma = sem_reprovar
        try:
            # Só a mensagem na linha de status; a geometria, medida aqui.
            self.conferir = lambda *_argumentos: {"folhas": [{"papel": "status bar", "texto": None}]}
            super().erro_longo(banca, programa, leitor, motivo, nome_motivo)
        except (Falha, TypeError, AttributeError):
            pass
        finally:
            self.esperar_calma = espera
            del self.conferir

    def rodar_celula(self, inicios):
        with tela_com_painel.BancadaComPainel(self.opcoes.lumiral, self.opcoes.gravadora, self.tela, self.margem,
                                              self.xft_dpi, self.gerenciador) as banca, \
                tab_atspi.Acessibilidade(banca.pasta) as acessibilidade, \
                gerenciadores_de_janelas.Observador(banca.display) as self.observador:
            return [self.um_inicio(banca, acessibilidade) for _ in range(inicios)]


def main():
    def declarar(argumentos):
        argumentos.add_argument("--inicios", type=int, default=5)
        argumentos.add_argument("--gerenciadores", default=",".join(GERENCIADORES))
        argumentos.add_argument("--configuracoes", default=",".join(CONFIGURACOES))
        argumentos.add_argument("--celula", nargs=3, metavar=("GERENCIADOR", "CONFIGURAÇÃO", "INÍCIOS"),
                                help="só esta célula, no processo dele")

    opcoes = iniciar_teste(declarar) if "--celula" in sys.argv else None
    if opcoes:
        # Uma célula: o processo dela, no seu próprio namespace (o arquivo
        # hosts de uma bancada vai embora com ela).
        gerenciador, configuracao, inicios = opcoes.celula
        medicao = Medicao(opcoes, gerenciador, configuracao)
        try:
            resultados = medicao.rodar_celula(int(inicios))
        except Falha as falha:
            resultados = []
            medicao.notas.append(str(falha).splitlines()[0])
        celulas = [f"{sum(r[c] for r in resultados)}/{inicios}" for c in CRITERIOS]
        notas = "; ".join(dict.fromkeys(medicao.notas))[:400].replace("|", "/")
        print(f"| {gerenciador} | {configuracao} | " + " | ".join(celulas) + f" | {notas} |", flush=True)
        return
    import argparse
    analisador = argparse.ArgumentParser()
    for nome in ("--lumiral", "--gravadora", "--servico"):
        analisador.add_argument(nome, required=True)
    declarar(analisador)
    opcoes = analisador.parse_args()
    print("| gerenciador | configuração | " + " | ".join(CRITERIOS) + " | notas |", flush=True)
    print("|---|---|" + "---|" * len(CRITERIOS) + "---|", flush=True)
    for gerenciador in opcoes.gerenciadores.split(","):
        for configuracao in opcoes.configuracoes.split(","):
            ambiente = {k: v for k, v in os.environ.items() if k != "LUMIRAL_BANCADA_DENTRO"}
            saida = subprocess.run([sys.executable, os.path.abspath(__file__), *sys.argv[1:], "--celula",
                                    gerenciador, configuracao, str(opcoes.inicios)], env=ambiente,
                                   stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=900).stdout.decode(
                                       "utf-8", "replace")
            linhas = [linha for linha in saida.splitlines() if linha.startswith(f"| {gerenciador} |")]
            print(linhas[-1] if linhas else f"| {gerenciador} | {configuracao} | " + " | ".join(
                ["?"] * len(CRITERIOS)) + f" | {saida.strip().splitlines()[-1:]} |", flush=True)


if __name__ == "__main__":
    executar(main)
