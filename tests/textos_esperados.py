"""Os textos do programa como os testes os esperam, com os mesmos nomes que
têm em tests/textos_esperados.h, a fonte única deles para os testes em C++ e
em Python: este módulo lê o cabeçalho e não escreve texto nenhum de novo.

    from textos_esperados import SAUDACAO, CONSULTANDO

O cabeçalho é dos testes, não do programa: o texto esperado nunca vem do
código do produto. Cada texto é uma declaração `inline const std::string NOME
= ...;` feita de literais (os vizinhos se juntam, como no C++) e de nomes já
declarados, unidos por `+`; fora delas, só comentários, linhas vazias, o
#pragma, os #include e o namespace. Uma linha de outra forma faz a importação
falhar com o número dela, em vez de um texto sumir em silêncio.

Além dos nomes do cabeçalho, o módulo dá o que os testes em Python montam a
partir deles: os nomes que o leitor de telas lê (sem o '&' da tecla de
atalho), a ordem do Tab, o resumo falado, o texto copiado e os textos da
libcurl ausente no Linux.

Só a biblioteca padrão (o /usr/bin/python3 do Debian o roda como está).
"""

import os
import re

CABECALHO = os.path.join(os.path.dirname(os.path.abspath(__file__)), "textos_esperados.h")

_ESCAPES = {"\\": "\\", '"': '"', "n": "\n", "t": "\t"}
# O que pode haver fora das declarações de texto.
_OUTRAS_LINHAS = re.compile(r"(//.*|#pragma once|#include <[a-z_]+>|namespace lumiral::teste::esperado \{|"
                            r"\}  // namespace lumiral::teste::esperado)?")
_INICIO = re.compile(r"inline const std::string ([A-Z][A-Z0-9_]*) =(.*)")
_PEDACO = re.compile(r'\s*(?:"((?:[^"\\]|\\.)*)"|([A-Z][A-Z0-9_]*)|(\+)|(;)\s*(//.*)?$)')


class CabecalhoInvalido(Exception):
    """Uma linha de tests/textos_esperados.h fora da forma que este módulo lê."""


def _literal(conteudo, onde):
    def trocar(achado):
        letra = achado.group(1)
        if letra not in _ESCAPES:
            raise CabecalhoInvalido(f"{onde}: sequência de escape \\{letra} que este leitor não conhece")
        return _ESCAPES[letra]

    return re.sub(r"\\(.)", trocar, conteudo)


def _valor(expressao, onde, textos):
    """O texto de uma declaração, ou None se ela continua na linha seguinte:
    literais vizinhos se juntam, como no C++, e nomes já declarados entram
    unidos por `+`; depois do ';', só um comentário."""
    partes = []
    posicao = 0
    espera_termo = True
    junta_literal = False
    while expressao[posicao:].strip():
        achado = _PEDACO.match(expressao, posicao)
        if not achado:
            raise CabecalhoInvalido(f"{onde}: não sei ler {expressao[posicao:].strip()!r}")
        literal, nome, mais, fim, _ = achado.groups()
        if fim:
            if espera_termo:
                raise CabecalhoInvalido(f"{onde}: declaração sem texto ou terminada em '+'")
            return "".join(partes)
        if mais:
            if espera_termo:
                raise CabecalhoInvalido(f"{onde}: '+' sem texto antes")
            espera_termo, junta_literal = True, False
        elif literal is not None:
            if not espera_termo and not junta_literal:
                raise CabecalhoInvalido(f"{onde}: falta '+' antes de um literal")
            partes.append(_literal(literal, onde))
            espera_termo, junta_literal = False, True
        else:
            if not espera_termo:
                raise CabecalhoInvalido(f"{onde}: falta '+' antes de {nome}")
            if nome not in textos:
                raise CabecalhoInvalido(f"{onde}: {nome} não foi declarado antes")
            partes.append(textos[nome])
            espera_termo, junta_literal = False, False
        posicao = achado.end()
    return None


def ler(caminho=CABECALHO):
    """Nome -> texto de cada declaração do cabeçalho, na ordem dele."""
    with open(caminho, encoding="utf-8") as entrada:
        linhas = entrada.read().split("\n")
    textos = {}
    numero = 0
    while numero < len(linhas):
        linha = linhas[numero].strip()
        numero += 1
        inicio = _INICIO.fullmatch(linha)
        if not inicio:
            if not _OUTRAS_LINHAS.fullmatch(linha):
                raise CabecalhoInvalido(f"{caminho}:{numero}: linha que não sei ler: {linha!r}")
            continue
        nome, expressao, onde = inicio.group(1), inicio.group(2), f"{caminho}:{numero}"
        if nome in textos:
            raise CabecalhoInvalido(f"{onde}: {nome} declarado duas vezes")
        # Uma declaração pode seguir pelas linhas seguintes até o ';'.
        while (valor := _valor(expressao, onde, textos)) is None:
            if numero == len(linhas):
                raise CabecalhoInvalido(f"{onde}: {nome} sem ';' no fim")
            expressao += " " + linhas[numero].strip()
            numero += 1
        textos[nome] = valor
    if not textos:
        raise CabecalhoInvalido(f"{caminho}: nenhum texto")
    return textos


globals().update(ler())


def sem_atalho(rotulo):
    """Um rótulo como o leitor de telas o lê: sem o '&' que marca a tecla de
    atalho."""
    return rotulo.replace("&", "")


# Os rótulos dos campos do resultado, na ordem da janela e do texto copiado.
ROTULOS = [ROTULO_IP, ROTULO_PAIS, ROTULO_REGIAO, ROTULO_CIDADE, ROTULO_CEP,  # noqa: F821
           ROTULO_LATITUDE, ROTULO_LONGITUDE, ROTULO_FUSO_HORARIO, ROTULO_ISP, ROTULO_ORGANIZACAO]  # noqa: F821
# Os nomes que o leitor de telas lê: o do campo de endereço, os dos campos do
# resultado (o rótulo que os nomeia termina em ':'), os dos botões, e os
# catorze lugares do Tab na ordem da janela.
ROTULO_ENDERECO = sem_atalho(ROTULO_ENTRADA_IP)  # noqa: F821
CAMPOS = [rotulo + ":" for rotulo in ROTULOS]
BOTOES = [sem_atalho(botao) for botao in (BOTAO_BUSCAR, BOTAO_LIMPAR, BOTAO_COPIAR)]  # noqa: F821
CICLO_TAB = [ROTULO_ENDERECO] + BOTOES + CAMPOS

# Sem a libcurl, no Linux: a falha de cada consulta e o aviso ao abrir.
CLIENTE_HTTP_AUSENTE_LINUX = f"{CLIENTE_HTTP_AUSENTE} {COMO_INSTALAR_LINUX}"  # noqa: F821
AVISO_CLIENTE_HTTP_AUSENTE_LINUX = (f"{CLIENTE_HTTP_AUSENTE} {AVISO_INTERFACE_ABERTA} "  # noqa: F821
                                    f"{COMO_INSTALAR_LINUX}")  # noqa: F821


def resumo(ip, pais, regiao, cidade, isp):
    """O resumo falado de uma consulta com estes valores."""
    return (f"{INICIO_RESUMO}{RESUMO_IP}{ip}. {RESUMO_PAIS}{pais}. {RESUMO_REGIAO}{regiao}. "  # noqa: F821
            f"{RESUMO_CIDADE}{cidade}. {RESUMO_PROVEDOR}{isp}.")  # noqa: F821


def texto_copiado(valores):
    """O texto que Copiar resultado põe na área de transferência: uma linha
    "rótulo: valor" por campo, com os valores na ordem de ROTULOS."""
    if len(valores) != len(ROTULOS):
        raise ValueError(f"{len(valores)} valores para {len(ROTULOS)} campos")
    return "\n".join(f"{rotulo}: {valor}" for rotulo, valor in zip(ROTULOS, valores))


if __name__ == "__main__":
    for _nome, _texto in ler().items():
        print(f"{_nome} = {_texto!r}")
