#!/usr/bin/python3
"""Fechar o programa de verdade enquanto a consulta dele está parada, muitas
vezes seguidas.

    fechamento_abrupto.py --lumiral EXE --gravadora LIB --servico EXE [--vezes N]

O serviço falso lê cada pedido e nunca responde. Cada rodada digita um
endereço, pressiona Enter e, depois de falado "Consultando IP. Aguarde.",
fecha a janela: pelo fechar do gerenciador de janelas e por Alt+F4,
alternadamente, e ou na hora (a linha de execução da consulta talvez ainda
esteja conectando) ou quando o serviço já tem o pedido (ela espera a
resposta). Cada rodada deve terminar em poucos segundos com status de saída
0, não falar nada depois do início da consulta e não deixar relatório de
sanitizador na saída de erros. Uma rodada em que o LeakSanitizer quebrou
antes de procurar vazamentos (tests/relatorio_sanitizador.py) não provou
nada sobre eles: é refeita uma vez, e contada na última linha.
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from bancada import Bancada  # noqa: E402
from bancada.casos import executar, iniciar_teste  # noqa: E402
from bancada.comum import Falha, ler_linhas  # noqa: E402
from bancada.programa import lsan_quebrado, relatorio_sanitizador  # noqa: E402
from textos_esperados import CONSULTANDO, SAUDACAO  # noqa: E402

FALAS = [SAUDACAO, CONSULTANDO]
LIMITE_FIM_S = 5  # fechar nunca espera pela rede, cujo limite é de 10 s


def fechar_uma_vez(banca, pedidos, vez):
    """Uma rodada; diz se ela tem de ser refeita porque o LeakSanitizer
    quebrou."""
    pelo_gerenciador = vez % 2 == 0
    com_pedido_no_servico = (vez // 2) % 2 == 1
    programa = banca.iniciar_programa()
    try:
        programa.iniciar_consulta(pedidos, esperar_pedido=com_pedido_no_servico)
        programa.fechar(pelo_gerenciador)
        status = programa.esperar_fim(LIMITE_FIM_S)
        como = ("fechar do gerenciador" if pelo_gerenciador else "Alt+F4") + (
            ", com o pedido no serviço" if com_pedido_no_servico else ", logo depois de Enter")
        if programa.ouvidas() == FALAS and lsan_quebrado(programa.erros()):
            print(f"vez {vez} ({como}): o LeakSanitizer quebrou antes de procurar vazamentos; de novo, uma vez\n"
                  f"{programa.erros()}")
            return True
        if status != 0:
            raise Falha(f"vez {vez} ({como}): status de saída {status}\n{programa.erros()}")
        if programa.ouvidas() != FALAS:
            raise Falha(f"vez {vez} ({como}): falado {programa.ouvidas()!r}, esperado {FALAS!r}")
        relatorio = relatorio_sanitizador(programa.erros())
        if relatorio:
            raise Falha(f"vez {vez} ({como}): relatório de sanitizador\n{programa.erros()}")
        return False
    finally:
        programa.encerrar()


def main():
    opcoes = iniciar_teste(lambda argumentos: argumentos.add_argument("--vezes", type=int, default=50))

    with Bancada(opcoes.lumiral, opcoes.gravadora) as banca:
        pedidos = banca.iniciar_servico(opcoes.servico, "--nunca-responder")
        refeitas = 0
        for vez in range(opcoes.vezes):
            if fechar_uma_vez(banca, pedidos, vez):
                refeitas += 1
                if fechar_uma_vez(banca, pedidos, vez):
                    raise Falha(f"vez {vez}: o LeakSanitizer quebrou duas vezes seguidas")
        recebidos = len(ler_linhas(pedidos))
    print(f"fechamentos: {opcoes.vezes} aprovados, 0 reprovados ({recebidos} pedidos chegaram ao serviço"
          f"{f'; rodadas refeitas porque o LeakSanitizer quebrou: {refeitas}' if refeitas else ''})")


if __name__ == "__main__":
    executar(main)
