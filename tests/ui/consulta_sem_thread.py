#!/usr/bin/python3
"""Uma consulta cuja linha de execução não consegue começar, no programa de
verdade.

    consulta_sem_thread.py --lumiral EXE --gravadora LIB --servico EXE

Com a janela aberta, o programa vai para um grupo de controle só dele cujo
limite de tarefas é o número de tarefas que ele tem, e o sistema lhe recusa
qualquer linha de execução nova. Enter então deve terminar como uma consulta
que falhou: a falha genérica é falada e mostrada na caixa "Erro", e as
entradas voltam, de modo que, tirado o limite, o Enter seguinte no campo de
endereço consulta o endereço. Precisa de root e de um controlador pids em que
se possa escrever (cgroup v1 ou v2).
"""

import json
import os
import sys
import time
import uuid

AQUI = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(AQUI, ".."))
sys.path.insert(0, os.path.join(AQUI, "..", "ponta_a_ponta"))
from bancada import Bancada, mundo  # noqa: E402
from bancada.casos import conferir, executar, iniciar_teste  # noqa: E402
from bancada.comum import Falha, esperar, ler_linhas  # noqa: E402
from bancada.programa import relatorio_sanitizador  # noqa: E402
from ponta_a_ponta import FALAS, RESPOSTA  # noqa: E402
from textos_esperados import ERRO_SERVICO, TITULO_ERRO  # noqa: E402


class GrupoDeTarefas:
    """Um grupo de controle pids feito para o teste e removido depois dele."""

    def __init__(self):
        v1 = "/sys/fs/cgroup/pids"
        if os.path.isfile(os.path.join(v1, "cgroup.procs")):
            base = v1
        else:
            base = "/sys/fs/cgroup"
            with open(os.path.join(base, "cgroup.controllers")) as controladores:
                if "pids" not in controladores.read().split():
                    raise OSError("sem o controlador pids")
            with open(os.path.join(base, "cgroup.subtree_control"), "w") as controle:
                controle.write("+pids")
        # Um nome só seu na máquina: o teste roda num namespace de processos
        # próprio, onde o seu pid é o mesmo em toda rodada, e os grupos são
        # de todas as rodadas ao mesmo tempo.
        self.caminho = os.path.join(base, f"lumiral-teste-{uuid.uuid4().hex}")
        os.mkdir(self.caminho)

    def _escrever(self, nome, valor):
        with open(os.path.join(self.caminho, nome), "w") as saida:
            saida.write(str(valor))

    def receber(self, pid):
        self._escrever("cgroup.procs", pid)

    def travar(self):
        """Nenhuma tarefa além das que o grupo tem agora."""
        with open(os.path.join(self.caminho, "pids.current")) as atual:
            self._escrever("pids.max", int(atual.read()))

    def soltar(self):
        self._escrever("pids.max", "max")

    def remover(self):
        try:
            os.rmdir(self.caminho)
        except OSError:
            pass


def esperar_tarefas_do_programa(pid):
    """Depois que a libcurl foi carregada (em segundo plano, logo depois que a
    janela é desenhada) e a linha de execução que a carregou terminou: só
    então as tarefas do programa são as que ele mantém."""
    def carregada():
        with open(f"/proc/{pid}/maps") as mapas:
            return "libcurl" in mapas.read()
    esperar(carregada, 20, "a libcurl carregada")
    tarefas = lambda: len(os.listdir(f"/proc/{pid}/task"))
    estaveis = {"contagem": tarefas(), "desde": time.monotonic()}

    def assentadas():
        agora = tarefas()
        if agora != estaveis["contagem"]:
            estaveis.update(contagem=agora, desde=time.monotonic())
        return time.monotonic() - estaveis["desde"] >= 1.0
    esperar(assentadas, 20, "o número de tarefas do programa assentar", intervalo=0.05)


def grupo_ou_pular():
    try:
        return GrupoDeTarefas()
    except OSError as erro:
        if os.environ.get("CI") == "true":
            raise Falha(f"sem grupo de controle de tarefas aqui ({erro})")
        print(f"sem grupo de controle de tarefas aqui ({erro}): teste pulado")
        sys.exit(mundo.SEM_BANCADA)


def main():
    opcoes = iniciar_teste()

    grupo = grupo_ou_pular()
    try:
        with Bancada(opcoes.lumiral, opcoes.gravadora) as banca:
            corpo = banca.arquivo("resposta.json", json.dumps(RESPOSTA, ensure_ascii=False))
            pedidos = banca.iniciar_servico(opcoes.servico, "--corpo-arquivo", corpo)
            programa = banca.iniciar_programa()
            try:
                programa.esperar_janela()
                programa.esperar_fala(1)
                esperar_tarefas_do_programa(programa.processo.pid)
                grupo.receber(programa.processo.pid)
                grupo.travar()
                programa.consultar()
                caixa = programa.esperar_caixa(TITULO_ERRO)
                conferir(programa.ouvidas(), FALAS[:2] + [ERRO_SERVICO], "falas sem thread")
                conferir(ler_linhas(pedidos), [], "pedidos recebidos sem thread")
                programa.fechar_caixa(caixa)

                grupo.soltar()
                # O foco voltou ao campo de endereço, com o texto selecionado.
                programa.ativar()
                programa.teclar("Return")
                conferir(programa.esperar_fala(5), FALAS[:2] + [ERRO_SERVICO] + FALAS[1:3],
                         "falas da consulta seguinte")
                programa.fechar_pelo_gerenciador()
                conferir(programa.esperar_fim(10), 0, f"status de saída (erros: {programa.erros()[-2000:]})")
                conferir(relatorio_sanitizador(programa.erros()), [], "relatório de sanitizador")
            finally:
                programa.encerrar()
    finally:
        grupo.remover()
    print("consulta sem thread: a falha mostrada e as entradas de volta")


if __name__ == "__main__":
    executar(main)
