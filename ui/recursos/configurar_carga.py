#!/usr/bin/python3
"""Aponta o diretório de configuração de carga do lumiral.exe para a
estrutura que ui/busca_de_bibliotecas_windows.cpp define (rodado pela
construção depois de cada ligação do lumiral.exe, antes de ele ser conferido):

    configurar_carga.py EXE --nm NM

O Windows usa os DependentLoadFlags dessa estrutura para as DLLs que o
programa importa, que ele resolve antes de rodar qualquer código do programa.
O ligador do mingw-w64 do Debian 12 não preenche sozinho o diretório, por isso
ele é preenchido aqui a partir do endereço do símbolo (que o NM lista). Não
faz nada quando o diretório já está definido. Só a biblioteca padrão.
"""

import argparse
import os
import struct
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from conferir_executavel import DIRETORIO_CONFIGURACAO_CARGA, Pe  # noqa: E402

SIMBOLOS = ("_load_config_used", "__load_config_used")  # 64 bits, 32 bits (com um sublinhado a mais na frente)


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
