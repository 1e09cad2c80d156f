#!/usr/bin/env python3
"""Desenha o ícone do programa e o grava como um arquivo .ico do Windows.

Um alfinete de mapa amarelo com um furo escuro, num quadrado azul-escuro de
cantos arredondados: alto contraste para quem tem baixa visão. Os tamanhos
16, 24, 32 e 48 são guardados como bitmaps de 32 bits e o 256 como PNG, como
o Windows espera.

    gerar_icone.py SAIDA.ico
"""
import math
import struct
import sys
import zlib

TAMANHOS = (16, 24, 32, 48, 256)
AMOSTRAS = 4  # superamostragem por eixo, para bordas suaves

FUNDO = (0x0B, 0x2A, 0x5B)   # azul-escuro
PINO = (0xFF, 0xD2, 0x1F)    # amarelo
FURO = FUNDO


def _cor_no_ponto(x, y):
    """Cor (r, g, b, a) num ponto do quadrado unitário, com y crescendo para
    baixo."""
    # quadrado de cantos arredondados
    raio_canto = 0.18
    cx = min(max(x, raio_canto), 1 - raio_canto)
    cy = min(max(y, raio_canto), 1 - raio_canto)
    if math.hypot(x - cx, y - cy) > raio_canto:
        return (0, 0, 0, 0)
    # alfinete: um círculo em cima, uma ponta embaixo, um furo no círculo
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
    """Linhas de (r, g, b, a) de cima para baixo, com a média pré-multiplicada
    pelo alfa."""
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
    mascara = bytes(bytes_mascara * tamanho)  # a transparência vem do alfa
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
