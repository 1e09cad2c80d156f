#!/usr/bin/python3
"""A caixa "Erro" do programa de verdade para motivos de falha com palavras
longas: sem espaço nenhum, chinês, emoji, acentos combinados. A janela X da
caixa, medida de fora (xwininfo) sob o openbox, fica dentro da tela, com o OK;
o que é falado é a própria mensagem, sem os pontos de quebra que só o texto
da caixa recebe.

    caixa_de_erro.py --lumiral EXE --gravadora LIB --servico EXE
"""

import json
import os
import re
import subprocess
import sys

AQUI = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(AQUI, ".."))
import bancada  # noqa: E402
from textos_esperados import PREFIXO_MOTIVO, TITULO_ERRO  # noqa: E402

TELA = (1280, 1024)
QUEBRAS = ("\u200b", "\u00ad", "\n")  # o que só a caixa pode receber

# nome, o motivo como o serviço o envia
CASOS = [
    ("sem_espacos", "a" * 2000),
    ("sem_espacos_com_pontuacao", "erro-interno/" * 150),
    ("chines", "服务器拒绝了请求" * 100),
    ("emoji", "\U0001F600\U0001F4A5" * 300),
    ("emoji_compostos", "\U0001F468\u200d\U0001F469\u200d\U0001F467\U0001F44D\U0001F3FD\U0001F1E7\U0001F1F7" * 100),
    ("acentos_combinados", "e\u0301a\u0303" * 400),
    ("palavras_curtas", "reserved range"),
]


def geometria(janela):
    """(x, y, largura, altura) de uma janela X na tela."""
    saida = subprocess.run(["xwininfo", "-id", janela], stdout=subprocess.PIPE, check=True, timeout=10,
                           text=True).stdout
    valores = {chave: int(re.search(rf"{chave}:\s+(-?\d+)", saida).group(1))
               for chave in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height")}
    return (valores["Absolute upper-left X"], valores["Absolute upper-left Y"], valores["Width"], valores["Height"])


def conferir_caixa(caixa, falada, motivo):
    """A mensagem falada é a do motivo, sem os pontos de quebra que só o texto
    da caixa recebe, e a caixa cabe inteira na tela; devolve (largura,
    altura) dela."""
    if not falada.startswith(PREFIXO_MOTIVO + motivo[:40]) or any(q in falada for q in QUEBRAS):
        raise bancada.Falha(f"falado {falada[:120]!r}…")
    x, y, largura, altura = geometria(caixa)
    if x < 0 or y < 0 or x + largura > TELA[0] or y + altura > TELA[1]:
        raise bancada.Falha(f"a caixa ocupa {largura}x{altura} em ({x}, {y}), fora da tela {TELA[0]}x{TELA[1]}")
    return largura, altura


def rodar_caso(banca, servico, nome, motivo):
    corpo = banca.arquivo(f"motivo-{nome}.json", json.dumps({"status": "fail", "message": motivo},
                                                             ensure_ascii=False))
    # O serviço falso lê a sua resposta uma vez só: um serviço para cada caso.
    servico = bancada.iniciar_servico(servico, os.path.join(banca.pasta, f"pedidos-{nome}.txt"),
                                      "--corpo-arquivo", corpo)
    programa = banca.iniciar_programa()
    try:
        programa.esperar_janela()
        programa.esperar_fala(1)
        programa.consultar()
        caixa = programa.esperar_caixa(TITULO_ERRO)
        largura, _ = conferir_caixa(caixa, programa.esperar_fala(3)[2], motivo)
        programa.fechar_caixa(caixa)
        programa.fechar_pelo_gerenciador()
        bancada.conferir(programa.esperar_fim(10), 0, f"{nome}: status de saída")
        return largura
    finally:
        programa.encerrar()
        bancada.parar(servico)


def main():
    opcoes = bancada.iniciar_teste()

    with bancada.Bancada(opcoes.lumiral, opcoes.gravadora, tela=f"{TELA[0]}x{TELA[1]}") as banca:
        bancada.rodar_casos(
            (nome, lambda nome=nome, motivo=motivo: f"caixa de {rodar_caso(banca, opcoes.servico, nome, motivo)} px")
            for nome, motivo in CASOS)


if __name__ == "__main__":
    bancada.executar(main)
