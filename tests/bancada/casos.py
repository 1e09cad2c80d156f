"""A abertura e o fim de um script de teste que roda o programa na bancada,
os seus casos e as verificações deles."""

import sys

from .comum import Falha
from .mundo import entrar_no_namespace


def conferir(obtido, esperado, o_que):
    """Falha mostrando os dois valores quando eles diferem."""
    if obtido != esperado:
        raise Falha(f"{o_que}:\n  esperado: {esperado!r}\n  obtido:   {obtido!r}")


def rodar_casos(casos):
    """Roda os casos, pares (nome, função), na ordem, e diz "ok NOME" (com o
    que a função devolver, quando devolve algo) ou "FALHOU NOME" e o motivo:
    um caso reprovado não impede os seguintes. Com algum reprovado, levanta
    no fim uma Falha que os nomeia."""
    falhas = []
    for nome, caso in casos:
        try:
            detalhe = caso()
            print(f"ok {nome}" + (f": {detalhe}" if detalhe else ""), flush=True)
        except Falha as falha:
            print(f"FALHOU {nome}\n  {falha}", flush=True)
            falhas.append(nome)
    if falhas:
        raise Falha(f"casos reprovados: {'; '.join(falhas)}")


def executar(principal):
    """Roda a função principal de um script de teste; uma Falha vira a
    mensagem dele e o status de saída 1."""
    try:
        principal()
    except Falha as falha:
        print(f"FALHOU: {falha}", file=sys.stderr)
        sys.exit(1)


def iniciar_teste(declarar=None, antes_de_entrar=None):
    """A abertura de um script de teste que roda o programa na bancada: lê
    da linha de comando --lumiral (o programa), --gravadora (a biblioteca de
    fala gravadora) e --servico (o serviço falso), todas obrigatórias, e as
    opções que `declarar(analisador)` acrescenta ao analisador do argparse;
    chama `antes_de_entrar()` ainda fora do namespace, onde o usuário e as
    ferramentas são os de verdade (para pular o teste sem root, por exemplo);
    entra no namespace (entrar_no_namespace) e devolve as opções. A Bancada
    e o serviço ficam com o script, que sabe quais quer."""
    import argparse
    analisador = argparse.ArgumentParser()
    for nome in ("--lumiral", "--gravadora", "--servico"):
        analisador.add_argument(nome, required=True)
    if declarar:
        declarar(analisador)
    opcoes = analisador.parse_args()
    if antes_de_entrar:
        antes_de_entrar()
    entrar_no_namespace()
    return opcoes
