#!/usr/bin/python3
"""Uma consulta pelo programa de verdade, como um usuário a faz: digitar um
endereço, pressionar Enter, ouvir o resultado, copiá-lo com Alt+C, fechar com
Alt+F4.

    ponta_a_ponta.py --lumiral EXE --gravadora LIB --servico EXE --captura PNG

Confere o que foi falado e em que ordem, a linha exata do pedido que o serviço
recebeu, o texto exato da área de transferência e que o programa termina com
status 0; grava uma captura da janela mostrando o resultado. Depois o inicia
de novo com opções do toolkit na linha de comando, que ele deve ignorar.
"""

import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from bancada import Bancada  # noqa: E402
from bancada.casos import conferir, executar, iniciar_teste  # noqa: E402
from bancada.comum import ler_linhas  # noqa: E402
from bancada.programa import capturar, ler_area_de_transferencia, relatorio_sanitizador  # noqa: E402
from textos_esperados import (CONSULTANDO, COPIADO, NAO_DISPONIVEL, SAUDACAO, TITULO_JANELA, resumo,  # noqa: E402
                              texto_copiado)

RESPOSTA = {
    "status": "success",
    "query": "8.8.8.8",
    "country": "Estados Unidos",
    "regionName": "Virgínia",
    "city": "Ashburn",
    "zip": "",
    "lat": 39.03,
    "lon": -77.5,
    "timezone": "America/New_York",
    "isp": "Google LLC",
    "org": "Google Public DNS",
}

PEDIDO = ("GET /json/8.8.8.8?fields=status%2Cmessage%2Cquery%2Ccountry%2CregionName%2Ccity%2Czip%2Clat%2Clon"
          "%2Ctimezone%2Cisp%2Corg&lang=pt-BR HTTP/1.1")

FALAS = [
    SAUDACAO,
    CONSULTANDO,
    resumo("8.8.8.8", "Estados Unidos", "Virgínia", "Ashburn", "Google LLC"),
    COPIADO,
]

ARGUMENTOS_IGNORADOS = ["--display=:9999", "--gtk-module=modulo-inexistente", "--name=outro", "--class=Outro",
                        "--sync"]

TEXTO_NA_AREA = texto_copiado(["8.8.8.8", "Estados Unidos", "Virgínia", "Ashburn", NAO_DISPONIVEL, "39.03", "-77.5",
                               "America/New_York", "Google LLC", "Google Public DNS"])


def main():
    opcoes = iniciar_teste(lambda argumentos: argumentos.add_argument("--captura", required=True))

    with Bancada(opcoes.lumiral, opcoes.gravadora) as banca:
        corpo = banca.arquivo("resposta.json", json.dumps(RESPOSTA, ensure_ascii=False))
        pedidos = banca.iniciar_servico(opcoes.servico, "--corpo-arquivo", corpo)
        programa = banca.iniciar_programa()
        try:
            programa.esperar_janela()
            conferir(programa.titulo(), TITULO_JANELA, "título da janela")
            conferir(programa.esperar_fala(1), FALAS[:1], "fala ao abrir")

            # O campo de endereço tem o foco desde o início.
            programa.consultar()
            conferir(programa.esperar_fala(3), FALAS[:3], "falas da consulta")
            conferir(ler_linhas(pedidos), [PEDIDO], "pedidos recebidos pelo serviço")
            capturar(programa.janela, opcoes.captura)

            programa.teclar("alt+c")
            conferir(programa.esperar_fala(4), FALAS, "falas depois de Alt+C")
            conferir(ler_area_de_transferencia(), TEXTO_NA_AREA, "texto na área de transferência")

            programa.teclar("alt+F4")
            conferir(programa.esperar_fim(10), 0, "status de saída")
            conferir(programa.ouvidas(), FALAS, "tudo o que foi falado")
            conferir(relatorio_sanitizador(programa.erros()), [], "relatório de sanitizador")
        finally:
            programa.encerrar()

        # O programa não aceita argumentos, e não repassa nenhum ao toolkit:
        # estes o levariam para outra tela e carregariam um módulo do GTK.
        programa = banca.iniciar_programa(*ARGUMENTOS_IGNORADOS)
        try:
            programa.esperar_janela()
            conferir(programa.esperar_fala(1), FALAS[:1], "fala ao abrir com argumentos")
            programa.ativar()
            programa.teclar("alt+F4")
            conferir(programa.esperar_fim(10), 0, "status de saída com argumentos")
            conferir([linha for linha in programa.erros().splitlines() if "modulo-inexistente" in linha], [],
                     "o módulo pedido na linha de comando")
        finally:
            programa.encerrar()
    print(f"ponta a ponta: tudo conferido; captura da janela em {opcoes.captura}")


if __name__ == "__main__":
    executar(main)
