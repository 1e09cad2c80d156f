#!/usr/bin/python3
"""One lookup through the real program, as a user makes it: type an address,
press Enter, hear the result, copy it with Alt+C, close with Alt+F4.

    ponta_a_ponta.py --lumiral EXE --gravadora LIB --servico EXE --captura PNG

Checks what was spoken and in what order, the exact request line that the
service received, the exact clipboard text, and that the program ends with
status 0; saves a screenshot of the window showing the result. Then starts
it again with toolkit options on its command line, which it must ignore.
"""

import argparse
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import bancada  # noqa: E402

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
    "Lumiral iniciado. Digite um endereço IP.",
    "Consultando IP. Aguarde.",
    "Consulta concluída. IP 8.8.8.8. País: Estados Unidos. Região ou estado: Virgínia. Cidade: Ashburn. "
    "Provedor: Google LLC.",
    "Resultado copiado para a área de transferência.",
]

ARGUMENTOS_IGNORADOS = ["--display=:9999", "--gtk-module=modulo-inexistente", "--name=outro", "--class=Outro",
                        "--sync"]

COPIADO = ("IP consultado: 8.8.8.8\n"
           "País: Estados Unidos\n"
           "Região ou estado: Virgínia\n"
           "Cidade: Ashburn\n"
           "CEP: Não disponível\n"
           "Latitude: 39.03\n"
           "Longitude: -77.5\n"
           "Fuso horário: America/New_York\n"
           "ISP ou provedor: Google LLC\n"
           "Organização: Google Public DNS")


def main():
    argumentos = argparse.ArgumentParser()
    argumentos.add_argument("--lumiral", required=True)
    argumentos.add_argument("--gravadora", required=True)
    argumentos.add_argument("--servico", required=True)
    argumentos.add_argument("--captura", required=True)
    opcoes = argumentos.parse_args()
    bancada.entrar_no_namespace()

    with bancada.Bancada(opcoes.lumiral, opcoes.gravadora) as banca:
        corpo = banca.arquivo("resposta.json", json.dumps(RESPOSTA, ensure_ascii=False))
        pedidos = banca.iniciar_servico(opcoes.servico, "--corpo-arquivo", corpo)
        programa = banca.iniciar_programa()
        try:
            programa.esperar_janela()
            bancada.conferir(programa.titulo(), bancada.TITULO, "título da janela")
            bancada.conferir(programa.esperar_fala(1), FALAS[:1], "fala ao abrir")

            # The address field has the focus from the start.
            programa.ativar()
            programa.digitar("8.8.8.8")
            programa.teclar("Return")
            bancada.conferir(programa.esperar_fala(3), FALAS[:3], "falas da consulta")
            bancada.conferir(bancada.ler_linhas(pedidos), [PEDIDO], "pedidos recebidos pelo serviço")
            bancada.capturar(programa.janela, opcoes.captura)

            programa.teclar("alt+c")
            bancada.conferir(programa.esperar_fala(4), FALAS, "falas depois de Alt+C")
            bancada.conferir(bancada.ler_area_de_transferencia(), COPIADO, "texto na área de transferência")

            programa.teclar("alt+F4")
            bancada.conferir(programa.esperar_fim(10), 0, "status de saída")
            bancada.conferir(programa.ouvidas(), FALAS, "tudo o que foi falado")
            bancada.conferir(bancada.relatorio_sanitizador(programa.erros()), [], "relatório de sanitizador")
        finally:
            programa.encerrar()

        # The program takes no arguments, and the toolkit is given none:
        # these would move it to another display and load a GTK module.
        programa = banca.iniciar_programa(*ARGUMENTOS_IGNORADOS)
        try:
            programa.esperar_janela()
            bancada.conferir(programa.esperar_fala(1), FALAS[:1], "fala ao abrir com argumentos")
            programa.ativar()
            programa.teclar("alt+F4")
            bancada.conferir(programa.esperar_fim(10), 0, "status de saída com argumentos")
            bancada.conferir([linha for linha in programa.erros().splitlines() if "modulo-inexistente" in linha], [],
                             "o módulo pedido na linha de comando")
        finally:
            programa.encerrar()
    print(f"ponta a ponta: tudo conferido; captura da janela em {opcoes.captura}")


if __name__ == "__main__":
    bancada.executar(main)
