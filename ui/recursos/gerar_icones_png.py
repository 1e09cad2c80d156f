#!/usr/bin/env python3
"""Grava o ícone do programa como arquivos PNG para o tema de ícones do
desktop Linux.

O mesmo desenho do ícone do Windows (gerar_icone.py), um PNG quadrado por
tamanho, cada TAMANHO em PASTA/TAMANHOxTAMANHO/apps/NOME.png, a organização
do tema hicolor.

    gerar_icones_png.py PASTA NOME TAMANHO...
"""
import os
import sys

import gerar_icone


def main():
    if len(sys.argv) < 4:
        sys.exit('uso: gerar_icones_png.py PASTA NOME TAMANHO...')
    pasta, nome = sys.argv[1], sys.argv[2]
    for tamanho in (int(t) for t in sys.argv[3:]):
        destino = os.path.join(pasta, f'{tamanho}x{tamanho}', 'apps')
        os.makedirs(destino, exist_ok=True)
        with open(os.path.join(destino, f'{nome}.png'), 'wb') as arquivo:
            arquivo.write(gerar_icone._png(gerar_icone._desenhar(tamanho)))


if __name__ == '__main__':
    main()
