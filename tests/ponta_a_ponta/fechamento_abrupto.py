#!/usr/bin/python3
"""Closing the real program while its lookup hangs, again and again.

    fechamento_abrupto.py --lumiral EXE --gravadora LIB --servico EXE [--vezes N]

The fake service reads each request and never answers. Each run types an
address, presses Enter and, once "Consultando IP. Aguarde." was spoken,
closes the window: by the window manager's close and by Alt+F4 in turn, and
either at once (the worker may still be connecting) or once the service has
the request (the worker waits for the answer). Every run must end within a
few seconds with exit status 0, speak nothing after the lookup's start, and
leave no sanitizer report in its error output.
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import bancada  # noqa: E402

FALAS = ["Lumiral iniciado. Digite um endereço IP.", "Consultando IP. Aguarde."]
LIMITE_FIM_S = 5  # closing never waits for the network, whose limit is 10 s


def fechar_uma_vez(banca, pedidos, vez):
    pelo_gerenciador = vez % 2 == 0
    com_pedido_no_servico = (vez // 2) % 2 == 1
    programa = banca.iniciar_programa()
    try:
        programa.iniciar_consulta(pedidos, esperar_pedido=com_pedido_no_servico)
        programa.fechar(pelo_gerenciador)
        status = programa.esperar_fim(LIMITE_FIM_S)
        como = ("fechar do gerenciador" if pelo_gerenciador else "Alt+F4") + (
            ", com o pedido no serviço" if com_pedido_no_servico else ", logo depois de Enter")
        if status != 0:
            raise bancada.Falha(f"vez {vez} ({como}): status de saída {status}\n{programa.erros()}")
        if programa.ouvidas() != FALAS:
            raise bancada.Falha(f"vez {vez} ({como}): falado {programa.ouvidas()!r}, esperado {FALAS!r}")
        relatorio = bancada.relatorio_sanitizador(programa.erros())
        if relatorio:
            raise bancada.Falha(f"vez {vez} ({como}): relatório de sanitizador\n{programa.erros()}")
    finally:
        programa.encerrar()


def main():
    argumentos = argparse.ArgumentParser()
    argumentos.add_argument("--lumiral", required=True)
    argumentos.add_argument("--gravadora", required=True)
    argumentos.add_argument("--servico", required=True)
    argumentos.add_argument("--vezes", type=int, default=50)
    opcoes = argumentos.parse_args()
    bancada.entrar_no_namespace()

    with bancada.Bancada(opcoes.lumiral, opcoes.gravadora) as banca:
        pedidos = banca.iniciar_servico(opcoes.servico, "--nunca-responder")
        for vez in range(opcoes.vezes):
            fechar_uma_vez(banca, pedidos, vez)
        recebidos = len(bancada.ler_linhas(pedidos))
    print(f"fechamentos: {opcoes.vezes} aprovados, 0 reprovados ({recebidos} pedidos chegaram ao serviço)")


if __name__ == "__main__":
    bancada.executar(main)
