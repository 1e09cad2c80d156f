"""O que as partes da bancada têm em comum: a falha de uma verificação, a
espera com prazo e os processos auxiliares."""

import os
import select
import subprocess
import time


class Falha(Exception):
    """Uma verificação da bancada ou do programa não se confirmou."""


# A carga é a da máquina inteira, e assim os núcleos também.
_NUCLEOS = os.cpu_count() or 1


def carga():
    """Quantas tarefas querem um núcleo por núcleo que há, e pelo menos 1: o
    maior entre as prontas agora e a média do último minuto."""
    with open("/proc/loadavg", encoding="ascii") as arquivo:
        media, _, _, prontas = arquivo.read().split()[:4]
    return max(1.0, float(media) / _NUCLEOS, int(prontas.split("/")[0]) / _NUCLEOS)


class Prazo:
    """Um prazo de `limite` segundos de uma máquina folgada: enquanto há mais
    tarefas prontas que núcleos, cada segundo do relógio conta só a parte
    que cabe a cada uma (carga()), e o prazo se estende na mesma medida. Um
    programa que trava continua reprovado; um que só anda devagar porque a
    máquina está ocupada com outra coisa, não."""

    def __init__(self, limite):
        self.limite = limite
        self._inicio = self._anterior = time.monotonic()
        self._gasto = 0.0

    def restante(self):
        """Os segundos de máquina folgada que faltam (0 quando venceu)."""
        agora = time.monotonic()
        self._gasto += (agora - self._anterior) / carga()
        self._anterior = agora
        return max(0.0, self.limite - self._gasto)

    def __str__(self):
        decorridos = time.monotonic() - self._inicio
        if decorridos <= self.limite + 1:
            return f"{self.limite} s"
        return f"{self.limite} s ({decorridos:.0f} s no relógio, com a máquina carregada)"


def esperar(condicao, limite, o_que, intervalo=0.02):
    """Consulta `condicao` até ela dar algo verdadeiro e devolve esse valor,
    ou falha depois de `limite` segundos (um Prazo)."""
    prazo = Prazo(limite)
    while True:
        valor = condicao()
        if valor:
            return valor
        if not prazo.restante():
            raise Falha(f"esperei {prazo} por {o_que}")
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
    resultado = subprocess.run(comando, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=limite * carga(),
                               env=ambiente)
    return resultado.returncode, resultado.stdout.decode("utf-8", "replace")


def ler_linha(fluxo, limite, o_que):
    """Uma linha do pipe de um processo filho, dentro de um Prazo."""
    prazo = Prazo(limite)
    dados = b""
    while not dados.endswith(b"\n"):
        while not select.select([fluxo], [], [], min(prazo.restante(), 0.5))[0]:
            if not prazo.restante():
                raise Falha(f"esperei {prazo} por {o_que}")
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
