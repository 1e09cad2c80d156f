#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Escreve a tabela de propriedades do Unicode de base/unicode.cpp a partir
dos arquivos do banco de dados do Unicode (o pacote unicode-data do Debian).

    gerar_tabela_unicode.py PASTA_DO_UNICODE SAIDA.inc

Cada faixa da tabela é o primeiro código dela e um byte de propriedades; ela
vai até o primeiro código da seguinte. O byte junta:
- bits 0 a 3: Grapheme_Cluster_Break (auxiliary/GraphemeBreakProperty.txt);
- bit 4: Extended_Pictographic (emoji/emoji-data.txt);
- bits 5 e 6: Indic_Conjunct_Break (DerivedCoreProperties.txt, quando a
  versão do Unicode a tem; senão nenhum código a tem);
- bit 7: sem forma visível, White_Space (PropList.txt) ou
  Default_Ignorable_Code_Point (DerivedCoreProperties.txt).
Os números de cada valor são os de base/unicode.cpp.
"""

import os
import re
import sys

QUEBRA = {"Other": 0, "CR": 1, "LF": 2, "Control": 3, "Extend": 4, "ZWJ": 5, "Regional_Indicator": 6,
          "Prepend": 7, "SpacingMark": 8, "L": 9, "V": 10, "T": 11, "LV": 12, "LVT": 13}
PICTOGRAFICO = 1 << 4
CONJUNTO = {"Consonant": 1 << 5, "Extend": 2 << 5, "Linker": 3 << 5}
INVISIVEL = 1 << 7
MAXIMO = 0x110000


def linhas(caminho):
    """Cada linha de dados: a faixa de códigos e os campos depois dela."""
    with open(caminho, encoding="utf-8") as arquivo:
        for linha in arquivo:
            linha = linha.split("#", 1)[0].strip()
            if not linha:
                continue
            campos = [campo.strip() for campo in linha.split(";")]
            inicio, _, fim = campos[0].partition("..")
            yield int(inicio, 16), int(fim or inicio, 16) + 1, campos[1:]


def versao(caminho):
    with open(caminho, encoding="utf-8") as arquivo:
        achado = re.search(r"-(\d+\.\d+\.\d+)\.txt", arquivo.readline())
    return achado.group(1) if achado else "desconhecida"


def main():
    pasta, saida = sys.argv[1], sys.argv[2]
    propriedades = bytearray(MAXIMO)
    for inicio, fim, campos in linhas(os.path.join(pasta, "auxiliary", "GraphemeBreakProperty.txt")):
        for codigo in range(inicio, fim):
            propriedades[codigo] |= QUEBRA[campos[0]]
    for inicio, fim, campos in linhas(os.path.join(pasta, "emoji", "emoji-data.txt")):
        if campos[0] == "Extended_Pictographic":
            for codigo in range(inicio, fim):
                propriedades[codigo] |= PICTOGRAFICO
    derivadas = os.path.join(pasta, "DerivedCoreProperties.txt")
    for inicio, fim, campos in linhas(derivadas):
        if campos[0] == "InCB":
            bits = CONJUNTO[campos[1]]
        elif campos[0] == "Default_Ignorable_Code_Point":
            bits = INVISIVEL
        else:
            continue
        for codigo in range(inicio, fim):
            propriedades[codigo] |= bits
    for inicio, fim, campos in linhas(os.path.join(pasta, "PropList.txt")):
        if campos[0] == "White_Space":
            for codigo in range(inicio, fim):
                propriedades[codigo] |= INVISIVEL

    faixas = [(codigo, propriedades[codigo]) for codigo in range(MAXIMO)
              if codigo == 0 or propriedades[codigo] != propriedades[codigo - 1]]
    texto = [f"// Gerado por base/gerar_tabela_unicode.py a partir do Unicode {versao(derivadas)}.\n",
             f"constexpr Faixa FAIXAS[{len(faixas)}] = {{\n"]
    for i in range(0, len(faixas), 6):
        texto.append("    " + " ".join(f"{{0x{c:X}, 0x{p:02X}}}," for c, p in faixas[i:i + 6]) + "\n")
    texto.append("};\n")
    temporario = saida + ".tmp"
    with open(temporario, "w", encoding="utf-8") as arquivo:
        arquivo.writelines(texto)
    os.replace(temporario, saida)


if __name__ == "__main__":
    main()
