"""O que as partes da bancada têm em comum: a falha de uma verificação, a
espera com prazo e os processos auxiliares."""

import os
import select
import subprocess
import time


class Falha(Exception):
    """Uma verificação da bancada ou do programa não se confirmou."""


def esperar(condicao, limite, o_que, intervalo=0.02):
    """Consulta `condicao` até ela dar algo verdadeiro e devolve esse valor,
    ou falha depois de `limite` segundos."""
    prazo = time.monotonic() + limite
    while True:
        valor = condicao()
        if valor:
            return valor
        if time.monotonic() >= prazo:
            raise Falha(f"esperei {limite} s por {o_que}")
        time.sleep(intervalo)


def ler_linhas(arquivo):
    """As linhas inteiras de um arquivo que outro processo grava; nenhuma, antes de ele existir."""
    try:
        with open(arquivo, "rb") as entrada:
            return entrada.read().decode("utf-8").split("\n")[:-1]
    except FileNotFoundError:
        return []


def rodar(*comando, limite=10, ambiente=None):
    """O status de saída e a saída de um comando curto."""
    resultado = subprocess.run(comando, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=limite,
                               env=ambiente)
    return resultado.returncode, resultado.stdout.decode("utf-8", "replace")


def ler_linha(fluxo, limite, o_que):
    """Uma linha do pipe de um processo filho, dentro de um prazo."""
    prazo = time.monotonic() + limite
    dados = b""
    while not dados.endswith(b"\n"):
        resto = prazo - time.monotonic()
        if resto <= 0 or not select.select([fluxo], [], [], resto)[0]:
            raise Falha(f"esperei {limite} s por {o_que}")
        pedaco = os.read(fluxo.fileno(), 1)
        if not pedaco:
            raise Falha(f"{o_que}: o processo fechou a saída")
        dados += pedaco
    return dados.decode("utf-8").strip()


def parar(processo):
    """Pede a um processo auxiliar da bancada que termine, e o mata se ele não termina."""
    if processo.poll() is None:
        processo.terminate()
        try:
            processo.wait(timeout=5)
        except subprocess.TimeoutExpired:
            processo.kill()
            processo.wait()


def encerrar_processos(processos):
    """Para os processos iniciados, do último para o primeiro."""
    for processo in reversed(processos):
        parar(processo)


class ComPreparo:
    """Um bloco `with` em volta de algo que `_preparar` monta e `__exit__`
    desmonta, também quando a montagem falha no meio."""

    def __enter__(self):
        try:
            self._preparar()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self
