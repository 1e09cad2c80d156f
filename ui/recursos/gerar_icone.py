#!/usr/bin/env python3
"""Draws the program's icon and writes it as a Windows .ico file.

A yellow map pin with a dark hole on a dark blue rounded square: high
contrast for low-vision users. Sizes 16, 24, 32 and 48 are stored as 32-bit
bitmaps, 256 as PNG, as Windows expects.

    gerar_icone.py SAIDA.ico
"""
import math
import struct
import sys
import zlib

TAMANHOS = (16, 24, 32, 48, 256)
AMOSTRAS = 4  # supersampling per axis, for smooth edges

FUNDO = (0x0B, 0x2A, 0x5B)   # dark blue
PINO = (0xFF, 0xD2, 0x1F)    # yellow
FURO = FUNDO


def _cor_no_ponto(x, y):
    """Colour (r, g, b, a) at a point of the unit square, y growing down."""
    # rounded square
    raio_canto = 0.18
    cx = min(max(x, raio_canto), 1 - raio_canto)
    cy = min(max(y, raio_canto), 1 - raio_canto)
    if math.hypot(x - cx, y - cy) > raio_canto:
        return (0, 0, 0, 0)
    # pin: a circle above, a point below, a hole in the circle
    centro_x, centro_y, raio = 0.5, 0.40, 0.25
    distancia = math.hypot(x - centro_x, y - centro_y)
    if distancia <= raio * 0.42:
        return FURO + (255,)
    if distancia <= raio:
        return PINO + (255,)
    ponta_y = 0.88
    if centro_y <= y <= ponta_y:
        meia_largura = raio * (ponta_y - y) / (ponta_y - centro_y)
        if abs(x - centro_x) <= meia_largura * 0.93:
            return PINO + (255,)
    return FUNDO + (255,)


def _desenhar(tamanho):
    """Rows of (r, g, b, a) from top to bottom, with premultiplied averaging."""
    linhas = []
    for linha in range(tamanho):
        pixels = []
        for coluna in range(tamanho):
            soma = [0.0, 0.0, 0.0, 0.0]
            for sy in range(AMOSTRAS):
                for sx in range(AMOSTRAS):
                    r, g, b, a = _cor_no_ponto((coluna + (sx + 0.5) / AMOSTRAS) / tamanho,
                                               (linha + (sy + 0.5) / AMOSTRAS) / tamanho)
                    soma[0] += r * a
                    soma[1] += g * a
                    soma[2] += b * a
                    soma[3] += a
            alfa = soma[3] / (AMOSTRAS * AMOSTRAS)
            if soma[3] == 0:
                pixels.append((0, 0, 0, 0))
            else:
                pixels.append(tuple(round(c / soma[3]) for c in soma[:3]) + (round(alfa),))
        linhas.append(pixels)
    return linhas


def _bmp(linhas):
    tamanho = len(linhas)
    cabecalho = struct.pack('<IiiHHIIiiII', 40, tamanho, tamanho * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    cores = b''.join(bytes((b, g, r, a)) for pixels in reversed(linhas) for (r, g, b, a) in pixels)
    bytes_mascara = ((tamanho + 31) // 32) * 4
    mascara = bytes(bytes_mascara * tamanho)  # transparency comes from alpha
    return cabecalho + cores + mascara


def _png(linhas):
    tamanho = len(linhas)
    cru = b''.join(b'\x00' + b''.join(bytes(p) for p in pixels) for pixels in linhas)

    def bloco(tipo, dados):
        return (struct.pack('>I', len(dados)) + tipo + dados
                + struct.pack('>I', zlib.crc32(tipo + dados) & 0xFFFFFFFF))

    return (b'\x89PNG\r\n\x1a\n'
            + bloco(b'IHDR', struct.pack('>IIBBBBB', tamanho, tamanho, 8, 6, 0, 0, 0))
            + bloco(b'IDAT', zlib.compress(cru, 9))
            + bloco(b'IEND', b''))


def main():
    if len(sys.argv) != 2:
        sys.exit('uso: gerar_icone.py SAIDA.ico')
    imagens = []
    for tamanho in TAMANHOS:
        linhas = _desenhar(tamanho)
        imagens.append((tamanho, _png(linhas) if tamanho >= 256 else _bmp(linhas)))
    saida = struct.pack('<HHH', 0, 1, len(imagens))
    deslocamento = 6 + 16 * len(imagens)
    for tamanho, dados in imagens:
        lado = 0 if tamanho >= 256 else tamanho
        saida += struct.pack('<BBBBHHII', lado, lado, 0, 0, 1, 32, len(dados), deslocamento)
        deslocamento += len(dados)
    saida += b''.join(dados for _, dados in imagens)
    with open(sys.argv[1], 'wb') as arquivo:
        arquivo.write(saida)


if __name__ == '__main__':
    main()
