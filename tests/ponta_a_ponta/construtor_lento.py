#!/usr/bin/python3
"""O programa de verdade ao lado de uma libcurl cujo construtor demora: uma
libcurl.so.4 que o carregador encontra primeiro e que passa tudo à de verdade
(tests/lookup/curl_construtor_lento.cpp), com um construtor que espera até o
teste liberá-lo.

    construtor_lento.py --lumiral EXE --gravadora LIB --servico EXE --substituta PASTA

O teste libera o construtor assim que ele começa, e nada mais depois disso.
Confere, pela ordem dos acontecimentos vistos de fora: quando a janela é
mapeada, o construtor já terminou (o programa carrega as suas bibliotecas
antes de a janela existir, e nenhuma depois); a saudação é falada; Alt+B com o
campo vazio abre a caixa "Erro" (a primeira caixa, que faz o toolkit carregar
o cursor dela); uma consulta responde; e o pedido de fechar do gerenciador de
janelas termina o processo com status 0.
"""

import errno
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from bancada import Bancada  # noqa: E402
from bancada.casos import conferir, executar, iniciar_teste  # noqa: E402
from bancada.comum import Falha, esperar, ler_linhas  # noqa: E402
from bancada.programa import relatorio_sanitizador  # noqa: E402
from textos_esperados import CONSULTANDO, IP_VAZIO, SAUDACAO, TITULO_ERRO, TITULO_JANELA, resumo  # noqa: E402

RESPOSTA = {"status": "success", "query": "8.8.8.8", "country": "Estados Unidos", "regionName": "Virgínia",
            "city": "Ashburn", "isp": "Google LLC"}
FALAS = [SAUDACAO, IP_VAZIO, CONSULTANDO, resumo("8.8.8.8", "Estados Unidos", "Virgínia", "Ashburn", "Google LLC")]
COMECOU, TERMINOU = "começou", "terminou"


def liberar(fifo):
    """Escreve no FIFO do construtor, se ele já o abriu; diz se escreveu."""
    try:
        descritor = os.open(fifo, os.O_WRONLY | os.O_NONBLOCK)
    except OSError as erro:
        if erro.errno == errno.ENXIO:
            return False
        raise
    try:
        os.write(descritor, b"1")
    finally:
        os.close(descritor)
    return True


def esperar_janela_liberando(programa, registro, fifo):
    """Espera a janela do programa, liberando o construtor assim que ele
    começa; devolve o que o construtor tinha anotado quando a janela foi vista
    mapeada pela primeira vez."""
    liberado = []

    def procurar():
        if programa.processo.poll() is not None:
            raise Falha(f"o programa terminou ({programa.processo.returncode}): {programa.erros()}")
        if any(nome == TITULO_JANELA for nome in programa.janelas_visiveis().values()):
            return [ler_linhas(registro)]
        if not liberado and COMECOU in ler_linhas(registro) and liberar(fifo):
            liberado.append(True)
        return None

    return esperar(procurar, 20, "a janela do programa")[0]


def main():
    opcoes = iniciar_teste(lambda argumentos: argumentos.add_argument("--substituta", required=True))

    with Bancada(opcoes.lumiral, opcoes.gravadora) as banca:
        corpo = banca.arquivo("resposta.json", json.dumps(RESPOSTA, ensure_ascii=False))
        pedidos = banca.iniciar_servico(opcoes.servico, "--corpo-arquivo", corpo)
        registro = os.path.join(banca.pasta, "construtor.txt")
        fifo = os.path.join(banca.pasta, "liberar-construtor")
        os.mkfifo(fifo)
        programa = banca.iniciar_programa(ambiente_extra={"LD_LIBRARY_PATH": opcoes.substituta,
                                                          "LUMIRAL_TESTE_CONSTRUTOR_REGISTRO": registro,
                                                          "LUMIRAL_TESTE_CONSTRUTOR_LIBERACAO": fifo})
        try:
            conferir(esperar_janela_liberando(programa, registro, fifo), [COMECOU, TERMINOU],
                     "o construtor da libcurl quando a janela foi mapeada")
            programa.esperar_janela()
            conferir(programa.esperar_fala(1), FALAS[:1], "fala ao abrir")

            programa.ativar()
            programa.teclar("alt+b")
            programa.fechar_caixa(programa.esperar_caixa(TITULO_ERRO))
            conferir(programa.ouvidas(), FALAS[:2], "falas da primeira caixa")

            programa.consultar()
            conferir(programa.esperar_fala(4), FALAS, "falas da consulta")
            conferir(len(ler_linhas(pedidos)), 1, "pedidos ao serviço")

            programa.fechar_pelo_gerenciador()
            conferir(programa.esperar_fim(10), 0, "status de saída")
            conferir(relatorio_sanitizador(programa.erros()), [], "relatório de sanitizador")
            conferir(programa.ouvidas(), FALAS, "tudo o que foi falado")
            conferir(ler_linhas(registro), [COMECOU, TERMINOU], "o construtor, uma vez só")
        finally:
            programa.encerrar()
    print("construtor lento: tudo conferido")


if __name__ == "__main__":
    executar(main)
