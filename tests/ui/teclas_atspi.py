#!/usr/bin/python3
"""As teclas de atalho dos comandos (Alt e a letra sublinhada) no programa de
verdade no GTK, como as de quem digita rápido, lidas de fora do processo
pelo AT-SPI.

    teclas_atspi.py --lumiral EXE --gravadora LIB --servico EXE

Na bancada de tests/bancada, com o barramento de acessibilidade de
tab_atspi.py. Cada caso abre o programa, deixa o campo de endereço com um
texto e manda pelo X (xdotool), numa tacada só, a tecla do comando e, 0 ou
100 ms depois, o que se digita em seguida, ao ritmo de quem digita rápido.
O comando age na hora da tecla e o que vem depois vai para onde ele deixou o
foco: o campo de endereço tem então exatamente o texto esperado, o foco está
onde o caso diz e o programa falou só o que o comando fala. Um botão
desligado (durante uma consulta) não faz nada, e Alt com mais um modificador
(Ctrl, Shift, Super) não é a tecla do comando.
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from bancada import Bancada  # noqa: E402
from bancada.casos import conferir, executar, iniciar_teste, rodar_casos  # noqa: E402
from bancada.comum import Falha, esperar  # noqa: E402
import tab_atspi  # noqa: E402
from textos_esperados import BOTOES, CAMPOS, CONSULTANDO, LIMPOS, ROTULO_ENDERECO  # noqa: E402

# O intervalo entre duas teclas de quem digita rápido.
INTERVALO_MS = 30
PROXIMO = "1.2.3.4"


def teclar(*teclas):
    return ["key", "--clearmodifiers", *teclas]


def digitar(texto):
    return ["type", "--delay", str(INTERVALO_MS), texto]


def antes_consultar(programa, leitor):
    """Uma consulta em andamento (o serviço nunca responde): os botões e o
    campo de endereço desligados, o foco no primeiro campo do resultado."""
    programa.teclar("Return")
    esperar(lambda: CONSULTANDO in programa.ouvidas(), 10, "a consulta começar")
    esperar(lambda: tab_atspi.nome_do(leitor.foco()) == CAMPOS[0], 10, "o foco no primeiro campo")


def antes_foco_no_botao(programa, leitor):
    """O foco no botão Buscar, longe do campo de endereço."""
    programa.teclar("Tab")
    esperar(lambda: tab_atspi.nome_do(leitor.foco()) == BOTOES[0], 10, "o foco no botão Buscar")


# nome, texto no campo, o preparo, a tecla do comando, o atraso (ms), o que
# vem depois (comandos do xdotool), o texto esperado no campo, onde o foco
# fica, as falas do comando
CASOS = [
    # Limpar deixa o foco no campo vazio: o próximo endereço entra inteiro.
    ("alt_l_0ms", "8.8.8.8", None, "alt+l", 0, digitar(PROXIMO), PROXIMO, ROTULO_ENDERECO, [LIMPOS]),
    ("alt_l_100ms", "8.8.8.8", None, "alt+l", 100, digitar(PROXIMO), PROXIMO, ROTULO_ENDERECO, [LIMPOS]),
    # Alt+I leva o foco ao campo com o texto selecionado: o que se digita o troca.
    ("alt_i_0ms", "8.8.8.8", antes_foco_no_botao, "alt+i", 0, digitar(PROXIMO), PROXIMO, ROTULO_ENDERECO, []),
    ("alt_i_100ms", "8.8.8.8", antes_foco_no_botao, "alt+i", 100, digitar(PROXIMO), PROXIMO, ROTULO_ENDERECO, []),
    # Buscar (o serviço nunca responde) deixa o foco no primeiro campo do
    # resultado, com as entradas desligadas: o Tab logo depois vai dali para o
    # seguinte, e o endereço consultado fica como estava.
    ("alt_b_0ms", "8.8.8.8", None, "alt+b", 0, teclar("Tab"), "8.8.8.8", CAMPOS[1], [CONSULTANDO]),
    ("alt_b_100ms", "8.8.8.8", None, "alt+b", 100, teclar("Tab"), "8.8.8.8", CAMPOS[1], [CONSULTANDO]),
    # Durante uma consulta o botão Limpar está desligado: Alt+L não limpa; o
    # Tab logo depois ainda anda pelos campos do resultado.
    ("alt_l_desligado", "8.8.8.8", antes_consultar, "alt+l", 0, teclar("Tab"), "8.8.8.8", CAMPOS[1], []),
] + [
    # Alt e a letra com mais um modificador não é o comando: nada é limpo, e
    # o que se digita depois continua o texto do campo.
    (f"{modificador}_alt_l_nao_limpa", "8.8.8.8", None, f"{modificador}+alt+l", 0, digitar(PROXIMO),
     "8.8.8.8" + PROXIMO, ROTULO_ENDERECO, []) for modificador in ("ctrl", "shift", "super")
]


def rodar_caso(banca, acessibilidade, nome, texto, preparo, comando, atraso, depois, esperado, foco, falas):
    programa, leitor = tab_atspi.iniciar(banca, acessibilidade, nome)
    try:
        programa.digitar(texto)
        esperar(lambda: leitor.campos()[0]["texto"] == texto, 10, f"o campo com {texto!r}")
        if preparo:
            preparo(programa, leitor)
        antes = len(programa.ouvidas())
        pausa = ["sleep", f"{atraso / 1000:g}"] if atraso else []
        subprocess.run(["xdotool", *teclar(comando), *pausa, *depois], check=True, timeout=20)

        visto = {}

        def pronto():
            visto.update(campo=leitor.campos()[0]["texto"], foco=tab_atspi.nome_do(leitor.foco()),
                         janelas=sorted(programa.janelas_visiveis().values()))
            return visto["campo"] == esperado and visto["foco"] == foco and len(visto["janelas"]) == 1

        try:
            esperar(pronto, 10, f"{nome}: o campo com {esperado!r} e o foco em {foco!r}")
        except Falha as falha:
            raise Falha(f"{falha}; visto: {visto}") from None
        conferir(programa.ouvidas()[antes:], falas, f"{nome}: falas do comando")
        return f"campo {visto['campo']!r}"
    finally:
        programa.encerrar()


def main():
    opcoes = iniciar_teste()

    with Bancada(opcoes.lumiral, opcoes.gravadora) as banca, \
            tab_atspi.Acessibilidade(banca.pasta) as acessibilidade:
        banca.iniciar_servico(opcoes.servico, "--nunca-responder")
        rodar_casos((caso[0], lambda caso=caso: rodar_caso(banca, acessibilidade, *caso)) for caso in CASOS)
    print(f"teclas dos comandos pelo AT-SPI: {len(CASOS)} casos conferidos")


if __name__ == "__main__":
    executar(main)
