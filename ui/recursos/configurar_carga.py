#!/usr/bin/python3
"""Points lumiral.exe's load configuration directory at the structure that
ui/busca_de_bibliotecas_windows.cpp defines (run by the build after every
link of lumiral.exe, before it is checked):

    configurar_carga.py EXE --nm NM

Windows takes the DependentLoadFlags of that structure for the DLLs that the
program imports, which it resolves before any of the program's code runs.
The linker of Debian 12's mingw-w64 does not fill in the directory itself, so
it is filled in here from the symbol's address (NM lists it). Does nothing
when the directory is already set. Standard library only.
"""

import argparse
import os
import struct
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from conferir_executavel import DIRETORIO_CONFIGURACAO_CARGA, Pe  # noqa: E402

SIMBOLOS = ("_load_config_used", "__load_config_used")  # 64-bit, 32-bit (leading underscore)


def main():
    argumentos = argparse.ArgumentParser()
    argumentos.add_argument("exe")
    argumentos.add_argument("--nm", required=True)
    opcoes = argumentos.parse_args()
    with open(opcoes.exe, "rb") as entrada:
        dados = bytearray(entrada.read())
    pe = Pe(bytes(dados))
    rva, _ = pe.diretorio(DIRETORIO_CONFIGURACAO_CARGA)
    if rva:
        return 0
    listagem = subprocess.run([opcoes.nm, opcoes.exe], stdout=subprocess.PIPE, check=True, text=True).stdout
    enderecos = [int(partes[0], 16) for partes in (linha.split() for linha in listagem.splitlines())
                 if len(partes) == 3 and partes[2] in SIMBOLOS]
    if len(enderecos) != 1:
        print(f"{opcoes.exe}: símbolo da configuração de carga não encontrado", file=sys.stderr)
        return 1
    rva = enderecos[0] - pe.base
    tamanho = struct.unpack_from("<I", dados, pe.deslocamento(rva))[0]
    struct.pack_into("<II", dados, pe.posicao_diretorio(DIRETORIO_CONFIGURACAO_CARGA), rva, tamanho)
    with open(opcoes.exe, "r+b") as saida:
        saida.write(dados)
    return 0


if __name__ == "__main__":
    sys.exit(main())
