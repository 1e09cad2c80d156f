#!/usr/bin/python3
"""A caixa "Erro" do programa de verdade para motivos de falha com palavras
longas: sem espaço nenhum, chinês, emoji, acentos combinados. Numa tela de
TELAS (uma comum de notebook, uma pequena) com um painel embaixo, sob o
openbox: a janela X da caixa, medida de fora (xwininfo), fica dentro da área
de trabalho; o que a árvore de acessibilidade (AT-SPI) dá da caixa, o que o
Orca leria e mandaria ao braille, é exatamente a mensagem falada, sem nenhum
caractere a mais, e o texto de cada rótulo está inteiro dentro dele, que está
dentro da caixa.

    caixa_de_erro.py --lumiral EXE --gravadora LIB --servico EXE --tela TAMANHO

Precisa do /usr/bin/python3 do Debian com python3-gi e gir1.2-atspi-2.0.
"""

import json
import os
import re
import subprocess
import sys

AQUI = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, AQUI)
sys.path.insert(0, os.path.join(AQUI, ".."))
from bancada import Bancada, mundo  # noqa: E402
from bancada.casos import conferir, executar, iniciar_teste, rodar_casos  # noqa: E402
from bancada.comum import Falha, esperar, parar  # noqa: E402
import geometria_atspi  # noqa: E402
import tab_atspi  # noqa: E402
from tela_com_painel import Retangulo  # noqa: E402
from textos_esperados import PREFIXO_MOTIVO, TITULO_ERRO  # noqa: E402

# Uma tela comum de notebook e uma pequena, com um painel de MARGEM pixels embaixo.
TELAS = ("1366x768", "640x480")
MARGEM = 32
# Caracteres invisíveis que nenhuma mensagem do programa tem e que um leitor
# de telas passaria adiante (o espeak-ng parte a palavra neles, o liblouis os
# mostra como escapes).
INVISIVEIS = ("\u200b", "\u00ad", "\u2060", "\ufeff", "\n")

# nome, o motivo como o serviço o envia
CASOS = [
    ("sem_espacos", "a" * 2000),
    ("sem_espacos_com_pontuacao", "erro-interno/" * 150),
    ("chines", "服务器拒绝了请求" * 100),
    ("emoji", "\U0001F600\U0001F4A5" * 300),
    # 90 grafemas de vários pontos de código (família unida por ZWJ, tom de
    # pele, bandeira), 282 pontos de código.
    ("emoji_compostos", "\U0001F468\u200d\U0001F469\u200d\U0001F467\U0001F44D\U0001F3FD\U0001F1E7\U0001F1F7" * 30),
    ("acentos_combinados", "e\u0301a\u0303" * 400),
    ("frase_longa", "o servidor recusou o pedido porque o endereço pertence a uma faixa reservada; " * 4),
    ("palavras_curtas", "reserved range"),
]


def geometria(janela):
    """(x, y, largura, altura) de uma janela X na tela."""
    saida = subprocess.run(["xwininfo", "-id", janela], stdout=subprocess.PIPE, check=True, timeout=10,
                           text=True).stdout
    valores = {chave: int(re.search(rf"{chave}:\s+(-?\d+)", saida).group(1))
               for chave in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height")}
    return (valores["Absolute upper-left X"], valores["Absolute upper-left Y"], valores["Width"], valores["Height"])


def sem_invisiveis(texto, o_que):
    achados = {f"U+{ord(c):04X}": texto.count(c) for c in INVISIVEIS if c in texto}
    if achados:
        raise Falha(f"{o_que} tem caracteres invisíveis {achados}: {texto[:120]!r}…")


def conferir_caixa(caixa, falada, motivo, area):
    """A mensagem falada é a do motivo, sem caractere invisível nenhum, e a
    caixa cabe inteira na área de trabalho `area` (x, y, largura, altura);
    devolve (largura, altura) dela."""
    if not falada.startswith(PREFIXO_MOTIVO + motivo[:40]):
        raise Falha(f"falado {falada[:120]!r}…")
    sem_invisiveis(falada, "a mensagem falada")
    x, y, largura, altura = geometria(caixa)
    if not Retangulo(*area).contem(Retangulo(x, y, largura, altura)):
        raise Falha(f"a caixa ocupa {largura}x{altura} em ({x}, {y}), fora da área de trabalho "
                    f"{Retangulo(*area)}")
    return largura, altura


class LeitorDaCaixa(geometria_atspi.Geometria):
    """A caixa de mensagem do programa como a árvore de acessibilidade a dá."""

    def _rotulos(self, objeto, saida, profundidade=0):
        # O texto de um botão é dele, não da mensagem.
        if objeto is None or profundidade > 20 or objeto.get_role() == self.Atspi.Role.PUSH_BUTTON:
            return
        if objeto.get_role() == self.Atspi.Role.LABEL:
            saida.append(objeto)
        for i in range(objeto.get_child_count()):
            self._rotulos(objeto.get_child_at_index(i), saida, profundidade + 1)

    def ler_caixa(self):
        """A extensão da caixa e, de cada rótulo com texto dela, o texto
        inteiro (get_text de 0 a -1, como o Orca o pede), a extensão e a do
        texto disposto; None enquanto a caixa não está na árvore."""
        caixas = self._objetos(lambda o: o.get_role() in (self.Atspi.Role.ALERT, self.Atspi.Role.DIALOG))
        if not caixas:
            return None
        rotulos = []
        self._rotulos(caixas[0], rotulos)
        lidos = [(self.Atspi.Text.get_text(r, 0, -1), self._retangulo(r), self._texto(r)) for r in rotulos]
        return self._retangulo(caixas[0]), [lido for lido in lidos if lido[0]]


def ler_caixa_assentada(leitor):
    """A leitura da caixa depois que ela parou de mudar (duas iguais em
    seguida): o GTK ainda pode estar dispondo os rótulos depois de mapeá-la."""
    anteriores = []

    def assentada():
        leitura = leitor.ler_caixa()
        anteriores[:] = anteriores[-1:] + [repr(leitura)]
        return leitura if leitura and leitura[1] and len(anteriores) == 2 and anteriores[0] == anteriores[1] \
            else None

    return esperar(assentada, 10, "a caixa \"Erro\" na árvore de acessibilidade", intervalo=0.1)


def conferir_acessivel(leitura, falada, area):
    """O que o AT-SPI dá da caixa: um rótulo com texto, exatamente a
    mensagem falada, inteiro à vista dentro da caixa, que fica dentro da área
    de trabalho."""
    caixa, rotulos = leitura
    for texto, _, _ in rotulos:
        sem_invisiveis(texto, "o texto da caixa lido pelo AT-SPI")
    conferir([texto for texto, _, _ in rotulos], [falada], "o texto da caixa lido pelo AT-SPI")
    if not Retangulo(*area).contem(caixa):
        raise Falha(f"a caixa {caixa} no AT-SPI sai da área de trabalho {Retangulo(*area)}")
    _, rotulo, disposto = rotulos[0]
    if not caixa.contem(rotulo):
        raise Falha(f"o rótulo da mensagem {rotulo} sai da caixa {caixa}")
    if disposto is None or not rotulo.contem(disposto):
        raise Falha(f"o texto da mensagem {disposto} sai do seu rótulo {rotulo}: parte dele não é vista")


def rodar_caso(banca, acessibilidade, servico, tela, nome, motivo):
    corpo = banca.arquivo(f"motivo-{nome}.json", json.dumps({"status": "fail", "message": motivo},
                                                             ensure_ascii=False))
    # O serviço falso lê a sua resposta uma vez só: um serviço para cada caso.
    servico = mundo.iniciar_servico(servico, os.path.join(banca.pasta, f"pedidos-{nome}.txt"),
                                    "--corpo-arquivo", corpo)
    programa, leitor = tab_atspi.iniciar(banca, acessibilidade, nome, LeitorDaCaixa)
    try:
        programa.consultar()
        caixa = programa.esperar_caixa(TITULO_ERRO)
        falada = programa.esperar_fala(3)[2]
        area = mundo.area_de_trabalho()
        largura, altura = conferir_caixa(caixa, falada, motivo, area)
        conferir_acessivel(ler_caixa_assentada(leitor), falada, area)
        programa.fechar_caixa(caixa)
        programa.fechar_pelo_gerenciador()
        conferir(programa.esperar_fim(10), 0, f"{nome}: status de saída")
        return f"caixa de {largura}x{altura} px numa área de trabalho de {area[2]}x{area[3]} ({tela})"
    finally:
        programa.encerrar()
        parar(servico)


def declarar_tela(argumentos):
    argumentos.add_argument("--tela", required=True, choices=TELAS)


def main():
    opcoes = iniciar_teste(declarar_tela)

    with Bancada(opcoes.lumiral, opcoes.gravadora, tela=opcoes.tela, margem=MARGEM) as banca, \
            tab_atspi.Acessibilidade(banca.pasta) as acessibilidade:
        rodar_casos(
            (nome, lambda nome=nome, motivo=motivo:
             rodar_caso(banca, acessibilidade, opcoes.servico, opcoes.tela, nome, motivo))
            for nome, motivo in CASOS)


if __name__ == "__main__":
    executar(main)
