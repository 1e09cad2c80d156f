#!/usr/bin/python3
"""O que um sanitizador escreveu na saída de erros de um programa, lido por
tests/bancada/programa.py e por scripts/ctest-completo.sh.

Um relatório de verdade (um erro de memória, um vazamento, uma corrida entre
linhas de execução, um comportamento indefinido) reprova sempre. Outra coisa
é o LeakSanitizer quebrar antes de procurar vazamentos: para ler a memória
do processo ele para todas as linhas de execução com ptrace a partir de uma
tarefa rastreadora, e às vezes, com a máquina carregada, essa tarefa não
consegue parar nenhuma linha ou cai ela mesma com um sinal. Ele então diz
"LeakSanitizer has encountered a fatal error" sem relatório nenhum: a
procura não aconteceu, e nada foi encontrado nem deixou de ser.
"""

import re

# Toda linha que um sanitizador escreve quando encontra algo, ou quando ele
# mesmo quebra.
_LINHA = re.compile(
    r"(AddressSanitizer|LeakSanitizer|ThreadSanitizer|MemorySanitizer|UndefinedBehaviorSanitizer)"
    r"|runtime error:|Tracer caught signal")

# O que só um relatório de verdade escreve.
_ACHADO = re.compile(
    r"(ERROR|WARNING|SUMMARY): *(AddressSanitizer|LeakSanitizer|ThreadSanitizer|MemorySanitizer"
    r"|UndefinedBehaviorSanitizer)|runtime error:|Sanitizer CHECK failed")

LSAN_QUEBRADO = "LeakSanitizer has encountered a fatal error"


def linhas(texto):
    """As linhas de um sanitizador no texto."""
    return [linha for linha in texto.splitlines() if _LINHA.search(linha)]


def lsan_quebrado(texto):
    """Se o LeakSanitizer quebrou antes de procurar vazamentos, e nenhum
    sanitizador relatou nada de verdade no texto."""
    return LSAN_QUEBRADO in texto and not _ACHADO.search(texto)

