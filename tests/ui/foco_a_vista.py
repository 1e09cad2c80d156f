#!/usr/bin/python3
"""Cada parada do Tab inteira à vista com texto grande, lida de fora do
processo pelo AT-SPI: a extensão do controle com o foco, mais o anel de foco
que o tema do GTK desenha em volta dele, dentro da extensão da área que rola.

    foco_a_vista.py --lumiral EXE --gravadora LIB --servico EXE --configuracao NOME

Uma configuração de texto grande da tabela de geometria_atspi.py por rodada,
sob o openbox, com um painel embaixo. Confere cada parada de uma volta de Tab e
de uma de Shift+Tab; com o foco na última parada, embaixo, a área de trabalho
que encolhe (um painel maior) e com ela a vista; e tudo de novo depois de
quatro mensagens de falha longas, que deixam a linha de status mais alta e a
vista mais baixa. As teclas vêm do xdotool, cada uma assim que o foco chegou à
parada anterior.

Precisa do /usr/bin/python3 do Debian com python3-gi, gir1.2-atspi-2.0 e
gir1.2-gtk-3.0.
"""

import json
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from bancada.casos import executar, iniciar_teste  # noqa: E402
from bancada.comum import Falha, esperar  # noqa: E402
import geometria_atspi  # noqa: E402
import gerenciadores_de_janelas  # noqa: E402
import tab_atspi  # noqa: E402
import tela_com_painel  # noqa: E402
from textos_esperados import CICLO_TAB  # noqa: E402

# As configurações de texto grande: GDK_DPI_SCALE 2, Xft.dpi 192, uma fonte de 20 pontos.
CONFIGURACOES = ("1366x768_dpi_scale_2", "1366x768_xft_dpi_192", "1366x768_fonte_20")
# O tempo que o programa tem para rolar a vista depois que o foco chegou, ou
# depois que a vista encolheu, em segundos.
LIMITE_ROLAGEM = 5
# Quanto o painel cresce com a janela aberta, em pixels.
PAINEL_A_MAIS = 64

# O anel de foco que o tema do GTK desenha em volta de um botão e de um campo
# de texto, medido pelo próprio GTK no ambiente do programa (o mesmo tema, a
# mesma fonte, a mesma escala): o contorno (outline) do estado com o foco, a
# largura mais o deslocamento, além da borda; por papel do AT-SPI, esquerda,
# cima, direita, baixo. (A sombra de um botão não conta: o GTK desenha os
# controles do programa dentro da área de cada um.)
_MEDIR_ANEL = r"""
import json, gi
gi.require_version("Gtk", "3.0")
from gi.repository import Gtk
janela = Gtk.OffscreenWindow()
caixa = Gtk.Box(orientation=Gtk.Orientation.VERTICAL)
controles = {"push button": Gtk.Button(label="Buscar"), "text": Gtk.Entry(text="Sem consulta")}
for controle in controles.values():
    caixa.add(controle)
janela.add(caixa)
janela.show_all()
saida = {}
for papel, controle in controles.items():
    estilo = controle.get_style_context()
    estado = estilo.get_state() | Gtk.StateFlags.FOCUSED
    margem = estilo.get_margin(estado)
    fora = max(0, estilo.get_property("outline-width", estado) + estilo.get_property("outline-offset", estado))
    saida[papel] = [max(0, fora - margem.left), max(0, fora - margem.top), max(0, fora - margem.right),
                    max(0, fora - margem.bottom)]
print(json.dumps(saida))
"""


def medir_aneis(ambiente):
    saida = subprocess.run([sys.executable, "-c", _MEDIR_ANEL], env=dict(ambiente, NO_AT_BRIDGE="1"),
                           stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=30)
    if saida.returncode != 0:
        raise Falha(f"a medida do tema do GTK falhou: {saida.stderr.decode('utf-8', 'replace')[-2000:]}")
    return json.loads(saida.stdout)


class Foco(geometria_atspi.Geometria):
    """O controle com o foco, com o papel dele, e a vista da área que rola."""

    def foco_papel_caixa(self):
        focados = self._objetos(lambda o: o.get_state_set().contains(self.Atspi.StateType.FOCUSED))
        if not focados:
            return None, None, None
        return self._nome(focados[-1]), focados[-1].get_role_name(), self._retangulo(focados[-1])


def com_anel(caixa, margens):
    esquerda, cima, direita, baixo = margens
    return tela_com_painel.Retangulo(caixa.x - esquerda, caixa.y - cima, caixa.largura + esquerda + direita,
                                     caixa.altura + cima + baixo)


def percentual_a_vista(caixa, vista):
    recorte = caixa.recorte(vista)
    return 100 * recorte.largura * recorte.altura / max(1, caixa.largura * caixa.altura)


class Rodada(geometria_atspi.Execucao):
    def __init__(self, opcoes, nome):
        super().__init__(opcoes, nome)
        self.aneis = {}
        self.problemas = []
        self.figuras = []

    def _situacao(self, leitor):
        """O nome do controle com o foco, ele com o anel de foco do tema, e a vista."""
        nome, papel, caixa = leitor.foco_papel_caixa()
        if caixa is None:
            return None, None, None
        return nome, com_anel(caixa, self.aneis.get(papel, (0, 0, 0, 0))), leitor.ler()["vista"]

    def _inteiro_a_vista(self, leitor, esperado, quando):
        """Espera o controle `esperado`, com o foco, inteiro à vista; senão,
        anota quanto dele ficou à vista."""
        def pronto():
            nome, caixa, vista = self._situacao(leitor)
            return nome == esperado and vista.contem(caixa)

        try:
            esperar(pronto, LIMITE_ROLAGEM, f"{esperado} inteiro à vista")
            percentual = 100
        except Falha:
            nome, caixa, vista = self._situacao(leitor)
            percentual = percentual_a_vista(caixa, vista) if caixa else 0
            self.problemas.append(f"{quando}: {nome!r} {caixa} (com o anel de foco do tema), {percentual:.0f} % na "
                                  f"vista {vista}")
        return percentual

    def volta(self, programa, leitor, tecla, quando):
        """Uma volta inteira de `tecla` a partir do campo de endereço."""
        ciclo = CICLO_TAB[1:] + CICLO_TAB[:1] if tecla == "Tab" else list(reversed(CICLO_TAB))
        percentuais = []
        for vez, esperado in enumerate(ciclo, 1):
            programa.teclar(tecla)
            esperar(lambda: self._situacao(leitor)[0] == esperado, 10,
                    f"o foco em {esperado!r} ({tecla} n.º {vez}, {quando})")
            percentuais.append(self._inteiro_a_vista(leitor, esperado, f"{quando}, {tecla} n.º {vez}"))
        self.figuras.append(f"{quando}, {tecla}: " + " ".join(f"{p:.0f}" for p in percentuais))

    def encolher(self, banca, programa, leitor, quando):
        """Com o foco na última parada (embaixo), a área de trabalho perde
        PAINEL_A_MAIS pixels embaixo, e a vista encolhe; depois, volta."""
        programa.teclar("shift+Tab")
        ultimo = CICLO_TAB[-1]
        esperar(lambda: self._situacao(leitor)[0] == ultimo, 10, f"o foco em {ultimo!r} ({quando})")
        self._inteiro_a_vista(leitor, ultimo, f"{quando}, antes de encolher")
        antes = self._situacao(leitor)[2]
        banca.mudar_margens(self.margem + PAINEL_A_MAIS)
        esperar(lambda: self._situacao(leitor)[2].altura < antes.altura, 10, f"a vista encolher ({quando})")
        percentual = self._inteiro_a_vista(leitor, ultimo, f"{quando}, vista encolhida")
        encolhida = self._situacao(leitor)[2]
        self.figuras.append(f"{quando}, vista de {antes.altura} para {encolhida.altura} px: {percentual:.0f}")
        banca.mudar_margens(self.margem)
        esperar(lambda: self._situacao(leitor)[2].altura > encolhida.altura, 10,
                f"a vista de volta ({quando})")
        programa.ativar()
        programa.teclar("Tab")
        esperar(lambda: self._situacao(leitor)[0] == CICLO_TAB[0], 10, f"o foco de volta ({quando})")

    def rodar(self):
        with tela_com_painel.BancadaComPainel(self.opcoes.lumiral, self.opcoes.gravadora, self.tela, self.margem,
                                              self.xft_dpi) as banca, \
                tab_atspi.Acessibilidade(banca.pasta) as acessibilidade, \
                gerenciadores_de_janelas.Observador(banca.display) as self.observador:
            programa, _ = self.abrir(banca, acessibilidade)
            try:
                leitor = Foco(programa.processo.pid)
                self.aneis = medir_aneis(dict(acessibilidade.ambiente(banca), **self.ambiente))
                for quando in ("no início", "depois das falhas longas"):
                    if quando != "no início":
                        for nome_motivo, motivo in geometria_atspi.MOTIVOS_LONGOS.items():
                            self.erro_longo(banca, programa, leitor, motivo, nome_motivo)
                    programa.ativar()
                    self.volta(programa, leitor, "Tab", quando)
                    self.volta(programa, leitor, "shift+Tab", quando)
                    self.encolher(banca, programa, leitor, quando)
                # Pelo gerenciador de janelas, como em geometria_atspi.py depois
                # de um openbox --reconfigure.
                self.fechar(programa, "fim", pelo_gerenciador=True)
            finally:
                programa.encerrar()
        print(f"{self.nome}: anel de foco do tema além da borda (esquerda, cima, direita, baixo): {self.aneis}")
        for figura in self.figuras:
            print(f"{self.nome}: % à vista por parada, {figura}")
        if self.problemas:
            raise Falha(f"{self.nome}: controle com o foco fora da vista:\n  " + "\n  ".join(self.problemas))


def main():
    opcoes = iniciar_teste(
        lambda argumentos: argumentos.add_argument("--configuracao", required=True, choices=CONFIGURACOES),
        lambda: geometria_atspi.pular_sem_gerenciador("openbox"))
    Rodada(opcoes, opcoes.configuracao).rodar()
    print(f"foco à vista pelo AT-SPI ({opcoes.configuracao}): ok")


if __name__ == "__main__":
    executar(main)
