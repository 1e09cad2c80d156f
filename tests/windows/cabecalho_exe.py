#!/usr/bin/python3
"""A verificação do cabeçalho do lumiral.exe (ui/recursos/conferir_executavel.py)
diante do programa construído e de cópias com um campo mudado cada uma: o
programa como foi construído passa; uma cópia cujo cabeçalho deixa um Windows
mais antigo abri-la (um que ignora DependentLoadFlags, como o 5.2 padrão do
toolchain deixaria), ou cuja configuração de carga deixa DLLs importadas
virem da pasta do programa, ou cuja versão da imagem ou cujo autor nas
informações de versão não são os do programa, é recusada, pela verificação
daquele campo.

    cabecalho_exe.py --lumiral EXE --conferir SCRIPT --versao X.Y.Z --nome NOME --autor AUTOR \
        --direitos DIREITOS --windows-minimo N
"""

import argparse
import os
import shutil
import struct
import subprocess
import sys
import tempfile


def versoes(dados, sistema, subsistema):
    pe = struct.unpack_from("<I", dados, 0x3C)[0]
    opcional = pe + 24
    struct.pack_into("<HH", dados, opcional + 40, *sistema)
    struct.pack_into("<HH", dados, opcional + 48, *subsistema)


def sem_carga_dependente(dados):
    pe = struct.unpack_from("<I", dados, 0x3C)[0]
    opcional = pe + 24
    de_64_bits = struct.unpack_from("<H", dados, opcional)[0] == 0x20B
    rva, _ = struct.unpack_from("<II", dados, opcional + (112 if de_64_bits else 96) + 8 * 10)
    secoes, tamanho_opcional = struct.unpack_from("<H12xH", dados, pe + 6)
    for i in range(secoes):
        virtual, endereco, bruto_tamanho, bruto = struct.unpack_from("<8xIIII", dados, opcional + tamanho_opcional + 40 * i)
        if endereco <= rva < endereco + max(virtual, bruto_tamanho):
            struct.pack_into("<H", dados, rva - endereco + bruto + (78 if de_64_bits else 54), 0)
            return
    raise SystemExit("sem configuração de carga no executável")


def versao_imagem(dados, versao):
    pe = struct.unpack_from("<I", dados, 0x3C)[0]
    struct.pack_into("<HH", dados, pe + 24 + 44, *versao)


def outro_autor(autor):
    """Troca, nas informações de versão (UTF-16), a primeira letra do autor,
    onde quer que ele apareça (no CompanyName e no LegalCopyright)."""
    def mudar(dados):
        original = autor.encode("utf-16-le")
        if original not in dados:
            raise SystemExit("o autor não está nas informações de versão do executável")
        dados[:] = dados.replace(original, ("X" + autor[1:]).encode("utf-16-le"))
    return mudar


# nome, mudança na cópia (None: como foi construído), a verificação que deve recusá-la
CASOS = [
    ("como_construido", None, None),
    ("windows_antigo", lambda dados: versoes(dados, (4, 0), (5, 2)), "conferir_windows_minimo"),
    ("so_o_subsistema_antigo", lambda dados: versoes(dados, (10, 0), (6, 1)), "conferir_windows_minimo"),
    ("carga_da_pasta_do_programa", sem_carga_dependente, "conferir_carga_dependente"),
    ("imagem_sem_versao", lambda dados: versao_imagem(dados, (0, 0)), "conferir_versao_imagem"),
]


def main():
    argumentos = argparse.ArgumentParser()
    argumentos.add_argument("--lumiral", required=True)
    argumentos.add_argument("--conferir", required=True)
    argumentos.add_argument("--versao", required=True)
    argumentos.add_argument("--nome", required=True)
    argumentos.add_argument("--autor", required=True)
    argumentos.add_argument("--direitos", required=True)
    argumentos.add_argument("--windows-minimo", required=True)
    opcoes = argumentos.parse_args()
    casos = CASOS + [("outro_autor", outro_autor(opcoes.autor), "conferir_versao")]
    pasta = tempfile.mkdtemp(prefix="lumiral-cabecalho-")
    falhas = []
    try:
        for nome, mudar, recusa in casos:
            copia = os.path.join(pasta, f"{nome}.exe")
            with open(opcoes.lumiral, "rb") as entrada:
                dados = bytearray(entrada.read())
            if mudar:
                mudar(dados)
            with open(copia, "wb") as saida:
                saida.write(dados)
            resultado = subprocess.run([sys.executable, opcoes.conferir, copia, "--versao", opcoes.versao,
                                        "--nome", opcoes.nome, "--autor", opcoes.autor, "--direitos",
                                        opcoes.direitos, "--windows-minimo", opcoes.windows_minimo],
                                       stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=60)
            recusas = [linha.split(": ")[1] for linha in resultado.stderr.splitlines() if ": " in linha]
            esperadas = [recusa] if recusa else []
            if (resultado.returncode != 0) != bool(recusa) or recusas != esperadas:
                falhas.append(f"{nome}: status {resultado.returncode}, recusado por {recusas}, esperado {esperadas}"
                              f"\n{resultado.stderr}")
                print(f"FALHOU {falhas[-1]}")
            else:
                print(f"ok {nome}")
    finally:
        shutil.rmtree(pasta, ignore_errors=True)
    return 1 if falhas else 0


if __name__ == "__main__":
    sys.exit(main())
