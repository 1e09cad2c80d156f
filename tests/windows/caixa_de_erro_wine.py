#!/usr/bin/python3
"""A caixa "Erro" do lumiral.exe de verdade no Wine para motivos de falha com
palavras longas, os casos e as telas de tests/ui/caixa_de_erro.py: a janela X
da caixa, medida de fora (xwininfo) sob o openbox, fica dentro da área de
trabalho, e o que é falado é a própria mensagem. O que a MSAA dá da caixa (a
sonda de acessibilidade_wine.py), o que o NVDA leria, é exatamente essa
mensagem, sem nenhum caractere a mais, e o texto quebrado na largura do
controle cabe inteiro nele. A caixa do Wine mantém a sua largura e parte em
linhas um texto que não cabe numa: um motivo longo deve deixá-la mais alta que
um curto.

    caixa_de_erro_wine.py --wine WINE --lumiral EXE --gravadora DLL --servico EXE --sonda EXE
                          --tela TAMANHO --prefixo-wine DIR

Na bancada de lumiral_exe_wine.py, com um prefixo do Wine só seu.
"""

import json
import os
import sys

AQUI = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(AQUI, ".."))
sys.path.insert(0, os.path.join(AQUI, "..", "ui"))
from bancada import Bancada, mundo  # noqa: E402
from bancada.casos import conferir, iniciar_teste  # noqa: E402
from bancada.comum import Falha  # noqa: E402
from acessibilidade_wine import Sonda  # noqa: E402
from caixa_de_erro import CASOS, MARGEM, conferir_caixa, declarar_tela, sem_invisiveis  # noqa: E402
from lumiral_exe_wine import (LIMITE_FIM_S, LIMITE_JANELA_S, ServicoFalso, Verificacoes,  # noqa: E402
                              declarar_wine, iniciar_servidor_wine, parar_servidor_wine, preparar_wine)
from textos_esperados import TITULO_ERRO  # noqa: E402


CURTO = "palavras_curtas"  # o caso cujo motivo cabe numa linha

alturas = {}


def mais_alta_que_a_curta(nome):
    if nome not in alturas or CURTO not in alturas:
        raise Falha("sem as medidas das caixas")
    if alturas[nome] <= alturas[CURTO]:
        raise Falha(f"a caixa tem {alturas[nome]} px de altura, como a de um motivo curto "
                    f"({alturas[CURTO]} px): o texto não foi quebrado em linhas")


def conferir_msaa(sonda, falada):
    """O texto da caixa pela MSAA: um controle estático com texto, cujo texto
    e cujo nome acessível são a mensagem falada, quebrada inteira dentro dele;
    cada controle dentro da área cliente, nenhum sobre outro (o botão abaixo
    do texto); a caixa dentro da área de trabalho que o Windows dá ao
    programa."""
    controles = sonda.controles(TITULO_ERRO)
    for controle in controles:
        x, y, largura, altura = (controle[chave] for chave in ("x", "y", "largura", "altura"))
        if x < 0 or y < 0 or x + largura > controle["cliente_largura"] or y + altura > controle["cliente_altura"]:
            raise Falha(f"{controle['classe']} {controle['texto'][:20]!r} ({largura}x{altura} em ({x}, {y})) "
                        f"sai da área cliente da caixa")
    for i, a in enumerate(controles):
        for b in controles[i + 1:]:
            if a["x"] < b["x"] + b["largura"] and b["x"] < a["x"] + a["largura"] and \
                    a["y"] < b["y"] + b["altura"] and b["y"] < a["y"] + a["altura"]:
                raise Falha(f"{a['classe']} {a['texto'][:20]!r} e {b['classe']} {b['texto'][:20]!r} se "
                            f"sobrepõem na caixa")
    textos = [c for c in controles if c["classe"] == "Static" and c["texto"]]
    for controle in textos:
        sem_invisiveis(controle.get("nome") or "", "o nome do texto da caixa pela MSAA")
    conferir([(c["texto"], c.get("nome")) for c in textos], [(falada, falada)],
             "o texto e o nome do texto da caixa pela MSAA")
    texto = textos[0]
    if texto["largura_texto_quebrado"] > texto["largura"] or texto["altura_texto_quebrado"] > texto["altura"]:
        raise Falha(f"o texto quebrado ocupa {texto['largura_texto_quebrado']}x"
                    f"{texto['altura_texto_quebrado']} px num controle de {texto['largura']}x"
                    f"{texto['altura']} px: parte dele não é vista")
    (x, y, largura, altura), (tx, ty, tl, ta) = texto["janela"], texto["trabalho"]
    if x < tx or y < ty or x + largura > tx + tl or y + altura > ty + ta:
        raise Falha(f"a caixa {texto['janela']} sai da área de trabalho {texto['trabalho']} do Windows")


def rodar_caso(verificacoes, opcoes, banca, sonda, nome, motivo):
    corpo = banca.arquivo(f"motivo-{nome}.json", json.dumps({"status": "fail", "message": motivo},
                                                             ensure_ascii=False))
    with ServicoFalso(opcoes, banca, nome, "--corpo-arquivo", corpo):
        programa = verificacoes.iniciar(banca)
        try:
            programa.esperar_janela(LIMITE_JANELA_S)
            programa.esperar_fala(1)
            programa.consultar()
            caixa = programa.caixa_de_erro()
            falada = programa.esperar_fala(3)[2]
            area = mundo.area_de_trabalho()
            largura, altura = conferir_caixa(caixa, falada, motivo, area)
            print(f"  {nome}: caixa de {largura}x{altura} px numa área de trabalho de {area[2]}x{area[3]} "
                  f"({opcoes.tela})", flush=True)
            conferir_msaa(sonda, falada)
            alturas[nome] = altura
            programa.fechar_caixa(caixa)
            programa.fechar_pelo_gerenciador()
            conferir(programa.esperar_fim(LIMITE_FIM_S), 0, "status de saída")
        finally:
            programa.encerrar()


def declarar(argumentos):
    declarar_wine(argumentos)
    declarar_tela(argumentos)
    argumentos.add_argument("--sonda", required=True)


def main():
    opcoes = iniciar_teste(declarar)
    prefixo = preparar_wine(opcoes)

    verificacoes = Verificacoes(opcoes)
    try:
        with Bancada(opcoes.lumiral, opcoes.gravadora, tela=opcoes.tela, margem=MARGEM) as banca:
            iniciar_servidor_wine(opcoes.wine, prefixo, banca.ambiente_grafico())
            sonda = Sonda(opcoes.wine, opcoes.sonda, banca.ambiente_grafico())
            for nome, motivo in CASOS:
                verificacoes.rodar(nome, rodar_caso, verificacoes, opcoes, banca, sonda, nome, motivo)
            for nome, _ in CASOS:
                if nome != CURTO:
                    verificacoes.rodar(f"{nome}_em_varias_linhas", mais_alta_que_a_curta, nome)
    finally:
        parar_servidor_wine()
    return 1 if verificacoes.falhas else 0


if __name__ == "__main__":
    sys.exit(main())
