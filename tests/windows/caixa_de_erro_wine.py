#!/usr/bin/python3
"""A caixa "Erro" do lumiral.exe de verdade no Wine para motivos de falha com
palavras longas, os casos de tests/ui/caixa_de_erro.py: a janela X da caixa,
medida de fora (xwininfo) sob o openbox, fica dentro da tela, e o que é falado
é a própria mensagem. A caixa do Wine mantém a sua largura e corta uma linha
que não cabe: um motivo longo deve deixá-la mais alta que um curto, com o
texto quebrado em mais linhas.

    caixa_de_erro_wine.py --wine WINE --lumiral EXE --gravadora DLL --servico EXE --prefixo-wine DIR

Na bancada de lumiral_exe_wine.py, com um prefixo do Wine só seu.
"""

import json
import os
import sys

AQUI = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(AQUI, ".."))
sys.path.insert(0, os.path.join(AQUI, "..", "ui"))
import bancada  # noqa: E402
from caixa_de_erro import CASOS, TELA, conferir_caixa  # noqa: E402
from lumiral_exe_wine import (LIMITE_FIM_S, LIMITE_JANELA_S, ServicoFalso, Verificacoes, ativar,  # noqa: E402
                              declarar_wine, iniciar_servidor_wine, parar_servidor_wine, preparar_wine)


CURTO = "palavras_curtas"  # o caso cujo motivo cabe numa linha

alturas = {}


def mais_alta_que_a_curta(nome):
    if nome not in alturas or CURTO not in alturas:
        raise bancada.Falha("sem as medidas das caixas")
    if alturas[nome] <= alturas[CURTO]:
        raise bancada.Falha(f"a caixa tem {alturas[nome]} px de altura, como a de um motivo curto "
                            f"({alturas[CURTO]} px): o texto não foi quebrado em linhas")


def rodar_caso(verificacoes, opcoes, banca, nome, motivo):
    corpo = banca.arquivo(f"motivo-{nome}.json", json.dumps({"status": "fail", "message": motivo},
                                                             ensure_ascii=False))
    with ServicoFalso(opcoes, banca, nome, "--corpo-arquivo", corpo):
        programa = verificacoes.iniciar(banca)
        try:
            programa.esperar_janela(LIMITE_JANELA_S)
            programa.esperar_fala(1)
            programa.consultar()
            caixa = programa.caixa_de_erro()
            largura, altura = conferir_caixa(caixa, programa.esperar_fala(3)[2], motivo)
            print(f"  {nome}: caixa de {largura}x{altura} px", flush=True)
            alturas[nome] = altura
            ativar(caixa)
            programa.teclar("Return")
            programa.fechar_pelo_gerenciador()
            bancada.conferir(programa.esperar_fim(LIMITE_FIM_S), 0, "status de saída")
        finally:
            programa.encerrar()


def declarar(argumentos):
    declarar_wine(argumentos)


def main():
    opcoes = bancada.iniciar_teste(declarar)
    prefixo = preparar_wine(opcoes)

    verificacoes = Verificacoes(opcoes)
    try:
        with bancada.Bancada(opcoes.lumiral, opcoes.gravadora, tela=f"{TELA[0]}x{TELA[1]}") as banca:
            iniciar_servidor_wine(opcoes.wine, prefixo, banca.ambiente_grafico())
            for nome, motivo in CASOS:
                verificacoes.rodar(nome, rodar_caso, verificacoes, opcoes, banca, nome, motivo)
            for nome, _ in CASOS:
                if nome != CURTO:
                    verificacoes.rodar(f"{nome}_em_varias_linhas", mais_alta_que_a_curta, nome)
    finally:
        parar_servidor_wine()
    return 1 if verificacoes.falhas else 0


if __name__ == "__main__":
    sys.exit(main())
