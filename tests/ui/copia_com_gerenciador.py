#!/usr/bin/python3
"""Copiar resultado no programa de verdade ao lado de gerenciadores de área de
transferência de todo tipo: um que nunca responde, um que guarda a cópia, e
nenhum.

    copia_com_gerenciador.py --lumiral EXE --gravadora LIB --servico EXE --gerenciador EXE

Cada caso consulta 8.8.8.8 no serviço falso, pressiona Alt+C e, depois que a
cópia foi oferecida ao gerenciador, segue como a tabela diz. A janela nunca
espera pelo gerenciador: "Resultado copiado para a área de transferência." é
falado antes de qualquer tecla pressionada depois, fechar a janela termina o
programa com status 0, e nada é falado depois disso. A cópia sobrevive ao
programa onde um gerenciador a guarda, e só ali. Nos casos "na hora", a
janela é fechada logo depois de Alt+C (pelo gerenciador de janelas, ou com
Alt+F4 na mesma tacada do xdotool), sem esperar nada: a cópia já foi feita,
falada e oferecida ao gerenciador antes de o fechamento ser atendido.
"""

import json
import os
import subprocess
import sys

AQUI = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(AQUI, ".."))
sys.path.insert(0, os.path.join(AQUI, "..", "ponta_a_ponta"))
from bancada import Bancada  # noqa: E402
from bancada.casos import conferir, executar, iniciar_teste, rodar_casos  # noqa: E402
from bancada.comum import Falha, esperar, ler_linha, ler_linhas, parar  # noqa: E402
from bancada.programa import ler_area_de_transferencia, relatorio_sanitizador  # noqa: E402
from ponta_a_ponta import FALAS, RESPOSTA, TEXTO_NA_AREA  # noqa: E402
from textos_esperados import LIMPOS  # noqa: E402

LIMITE_FIM_S = 10

# nome, o modo do gerenciador (None: nenhum gerenciador), o que vem depois da oferta (ou, "na hora", logo
# depois de Alt+C)
CASOS = [
    ("gerenciador_mudo_depois_limpar", "mudo", "limpar"),
    ("gerenciador_mudo_depois_fechar", "mudo", "fechar"),
    ("gerenciador_que_guarda", "guardar", "fechar"),
    ("sem_gerenciador", None, "fechar"),
    ("fechar_na_hora", "guardar", "fechar_na_hora"),
    ("alt_f4_na_hora", "guardar", "alt_f4_na_hora"),
]


def _copiar_e_fechar_pelo_gerenciador(programa):
    programa.teclar("alt+c")
    programa.fechar_pelo_gerenciador()


def _copiar_e_alt_f4(programa):
    programa.teclar("alt+c", "alt+F4")


# Alt+C e o fechamento logo depois dela, sem esperar nada.
FECHAR_NA_HORA = {"fechar_na_hora": _copiar_e_fechar_pelo_gerenciador, "alt_f4_na_hora": _copiar_e_alt_f4}


def iniciar_gerenciador(executavel, modo, registro, ambiente):
    gerenciador = subprocess.Popen([executavel, "--modo", modo, "--registro", registro], env=ambiente,
                                   stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    try:
        pronto = ler_linha(gerenciador.stdout, 20, "o gerenciador da área de transferência")
    except Falha:
        parar(gerenciador)
        raise
    if pronto != "pronto":
        parar(gerenciador)
        raise Falha(f"o gerenciador disse {pronto!r}")
    return gerenciador


def area_sem_dono():
    """True quando nenhum programa serve o texto da área de transferência."""
    resultado = subprocess.run(["xclip", "-o", "-selection", "clipboard", "-t", "UTF8_STRING"],
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=10)
    return resultado.returncode != 0


def rodar_caso(banca, opcoes, nome, modo, depois):
    registro = os.path.join(banca.pasta, f"gerenciador-{nome}.txt")
    gerenciador = iniciar_gerenciador(opcoes.gerenciador, modo, registro, banca.ambiente_grafico()) if modo else None
    programa = banca.iniciar_programa()
    try:
        programa.esperar_janela()
        programa.esperar_fala(1)
        programa.consultar()
        conferir(programa.esperar_fala(3), FALAS[:3], f"{nome}: falas da consulta")

        na_hora = FECHAR_NA_HORA.get(depois)
        if na_hora:
            na_hora(programa)
        else:
            programa.teclar("alt+c")
        if modo:
            esperar(lambda: "SAVE_TARGETS" in ler_linhas(registro), 15,
                    f"{nome}: a cópia oferecida ao gerenciador")
        if modo == "guardar" and not na_hora:
            esperar(lambda: any(linha.startswith("guardado ") for linha in ler_linhas(registro)),
                    15, f"{nome}: a cópia guardada pelo gerenciador ({ler_linhas(registro)})")
        esperadas = FALAS
        if depois == "limpar":
            programa.teclar("alt+l")
            esperadas = FALAS + [LIMPOS]
            conferir(programa.esperar_fala(len(esperadas)), esperadas, f"{nome}: falas depois de Alt+L")
        if modo is None:
            conferir(programa.esperar_fala(len(esperadas)), esperadas, f"{nome}: falas depois de Alt+C")
            conferir(ler_area_de_transferencia(), TEXTO_NA_AREA, f"{nome}: texto copiado")
        if not na_hora:
            programa.fechar_pelo_gerenciador()
        status = programa.esperar_fim(LIMITE_FIM_S)
        conferir(status, 0, f"{nome}: status de saída (erros: {programa.erros()[-2000:]})")
        conferir(programa.ouvidas(), esperadas, f"{nome}: tudo o que foi falado")
        conferir(relatorio_sanitizador(programa.erros()), [], f"{nome}: relatório de sanitizador")

        if modo == "guardar" and not na_hora:
            esperar(lambda: "dono" in ler_linhas(registro), 15,
                    f"{nome}: o gerenciador com a área de transferência")
            conferir(ler_area_de_transferencia(), TEXTO_NA_AREA, f"{nome}: texto depois de fechar")
        elif modo is None:
            conferir(area_sem_dono(), True, f"{nome}: área de transferência vazia depois de fechar")
    finally:
        programa.encerrar()
        if gerenciador:
            parar(gerenciador)


def main():
    opcoes = iniciar_teste(lambda argumentos: argumentos.add_argument("--gerenciador", required=True))

    with Bancada(opcoes.lumiral, opcoes.gravadora) as banca:
        corpo = banca.arquivo("resposta.json", json.dumps(RESPOSTA, ensure_ascii=False))
        banca.iniciar_servico(opcoes.servico, "--corpo-arquivo", corpo)
        rodar_casos((nome, lambda nome=nome, modo=modo, depois=depois:
                     rodar_caso(banca, opcoes, nome, modo, depois)) for nome, modo, depois in CASOS)
    print(f"cópia com gerenciador: {len(CASOS)} casos conferidos")


if __name__ == "__main__":
    executar(main)
