#!/usr/bin/python3
"""O programa de verdade onde a libcurl falta, está quebrada ou está em outro
lugar, como um usuário o encontra: o que é falado, que caixas abrem, se sai
algum pedido.

    sem_libcurl.py --lumiral EXE --gravadora LIB --servico EXE
                   --esconder SCRIPT --libcurl CAMINHO --quebrada PASTA
                   --incompleta PASTA --bloqueada PASTA

- sem_libcurl: a libcurl escondida da máquina (num namespace de montagem só
  do programa). A janela abre e avisa na hora, falando e numa caixa
  "Dependência ausente"; uma consulta depois falha com a mensagem da
  biblioteca ausente.
- incompleta: uma libcurl.so.4 que o carregador encontra primeiro, sem uma
  das funções que a consulta usa: o início já sabe, e avisa como sem_libcurl.
- quebrada: uma libcurl.so.4 que o carregador encontra primeiro, mas que não
  consegue iniciar. Nada é dito ao abrir; a primeira consulta descobre e
  falha do mesmo jeito.
- bloqueada: uma libcurl.so.4 encontrada primeiro cuja inicialização nunca
  retorna (ela começa antes de a janela existir, fora da linha de execução da
  interface). Nada é dito ao abrir;
  a consulta termina no seu limite de 10 segundos com a mensagem de tempo
  esgotado, sem enviar nada; e fechar a janela ainda termina o processo, com
  status 0.
- em_outra_pasta: a libcurl escondida onde a construção a encontrou, mas
  oferecida de outra pasta do caminho do carregador: nenhum aviso, e a
  consulta funciona.
Precisa de root (para esconder a biblioteca); pulado, sem ele.
"""

import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from bancada import Bancada, mundo  # noqa: E402
from bancada.casos import conferir, executar, iniciar_teste  # noqa: E402
from bancada.comum import ler_linhas  # noqa: E402
from bancada.programa import relatorio_sanitizador  # noqa: E402
from textos_esperados import (AVISO_CLIENTE_HTTP_AUSENTE_LINUX, CLIENTE_HTTP_AUSENTE_LINUX, CONSULTANDO,  # noqa: E402
                              SAUDACAO, TEMPO_ESGOTADO, TITULO_DEPENDENCIA, TITULO_ERRO, resumo)

RESPOSTA = {"status": "success", "query": "8.8.8.8", "country": "Estados Unidos", "regionName": "Virgínia",
            "city": "Ashburn", "isp": "Google LLC"}
RESUMO = resumo("8.8.8.8", "Estados Unidos", "Virgínia", "Ashburn", "Google LLC")


def casos(opcoes, pasta):
    """Cada caso: nome, envoltório, mais variáveis de ambiente, se o início
    avisa, como a consulta termina (o texto falado e a caixa dela, ou
    nenhuma)."""
    outra_pasta = os.path.join(pasta, "outra-pasta")
    os.mkdir(outra_pasta)
    esconder = [opcoes.esconder, opcoes.libcurl]
    return [
        ("sem_libcurl", [*esconder, "--"], {}, True, CLIENTE_HTTP_AUSENTE_LINUX, TITULO_ERRO),
        ("incompleta", [], {"LD_LIBRARY_PATH": opcoes.incompleta}, True, CLIENTE_HTTP_AUSENTE_LINUX, TITULO_ERRO),
        ("quebrada", [], {"LD_LIBRARY_PATH": opcoes.quebrada}, False, CLIENTE_HTTP_AUSENTE_LINUX, TITULO_ERRO),
        ("bloqueada", [], {"LD_LIBRARY_PATH": opcoes.bloqueada}, False, TEMPO_ESGOTADO, TITULO_ERRO),
        ("em_outra_pasta", [*esconder, "--copia", outra_pasta, "--", "env", f"LD_LIBRARY_PATH={outra_pasta}"], {},
         False, RESUMO, None),
    ]


def declarar(argumentos):
    for nome in ("--esconder", "--libcurl", "--quebrada", "--incompleta", "--bloqueada"):
        argumentos.add_argument(nome, required=True)


def pular_sem_root():
    if os.geteuid() != 0:
        print("esconder a libcurl precisa de root: teste pulado")
        sys.exit(mundo.SEM_BANCADA)


def main():
    opcoes = iniciar_teste(declarar, pular_sem_root)

    with Bancada(opcoes.lumiral, opcoes.gravadora) as banca:
        corpo = banca.arquivo("resposta.json", json.dumps(RESPOSTA, ensure_ascii=False))
        pedidos = banca.iniciar_servico(opcoes.servico, "--corpo-arquivo", corpo)
        for nome, envoltorio, ambiente, avisa, desfecho, caixa_desfecho in casos(opcoes, banca.pasta):
            antes = len(ler_linhas(pedidos))
            programa = banca.iniciar_programa(envoltorio=envoltorio, ambiente_extra=ambiente)
            try:
                programa.esperar_janela()
                falas = [SAUDACAO]
                if avisa:
                    falas.append(AVISO_CLIENTE_HTTP_AUSENTE_LINUX)
                    conferir(programa.esperar_fala(2), falas, f"{nome}: falas ao abrir")
                    programa.fechar_caixa(programa.esperar_caixa(TITULO_DEPENDENCIA))
                else:
                    conferir(programa.esperar_fala(1), falas, f"{nome}: falas ao abrir")

                programa.consultar()
                falas += [CONSULTANDO, desfecho]
                conferir(programa.esperar_fala(len(falas)), falas, f"{nome}: falas da consulta")
                if caixa_desfecho:
                    programa.fechar_caixa(programa.esperar_caixa(caixa_desfecho))
                pedidos_feitos = len(ler_linhas(pedidos)) - antes
                conferir(pedidos_feitos, 0 if caixa_desfecho else 1, f"{nome}: pedidos ao serviço")

                programa.ativar()
                programa.teclar("alt+F4")
                status = programa.esperar_fim(10)
                conferir(relatorio_sanitizador(programa.erros()), [],
                         f"{nome}: relatório de sanitizador")
                conferir(status, 0, f"{nome}: status de saída")
                conferir(programa.ouvidas(), falas, f"{nome}: tudo o que foi falado")
            finally:
                programa.encerrar()
            print(f"sem libcurl: {nome} conferido")


if __name__ == "__main__":
    executar(main)
