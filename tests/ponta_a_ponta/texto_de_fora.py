#!/usr/bin/python3
"""Texto de fora pelo programa de verdade: valores e um motivo do serviço que
nenhum serviço honesto envia, como um usuário os encontra no que é falado e
no que Alt+C copia.

    texto_de_fora.py --lumiral EXE --gravadora LIB --servico EXE

- cidade_de_cem_mil_caracteres: a cidade é falada e copiada como os seus
  primeiros 300 caracteres e "…", o texto copiado inteiro, uma linha por
  campo;
- quebra_de_linha_num_valor: um "\\n" dentro de um valor vira espaço, e o
  texto copiado mantém as suas dez linhas;
- motivo_com_inversao_de_direcao: um U+202E num motivo de falha é descartado,
  e a mensagem, com as palavras do próprio programa depois dela, não fica
  invertida;
- marcas_de_direcao_nos_valores: U+200F e U+061C antes de um número saem, e
  ele não aparece com o sinal do outro lado;
- cidade_cortada_numa_bandeira: o corte em 300 caracteres leva a bandeira
  inteira, não metade dela;
- valor_so_de_invisiveis e motivo_so_de_invisiveis: um texto feito só de
  U+200B, U+2060 e U+FEFF lê "Não disponível".
"""

import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from bancada import Bancada, mundo  # noqa: E402
from bancada.casos import conferir, executar, iniciar_teste  # noqa: E402
from bancada.comum import parar  # noqa: E402
from bancada.programa import ler_area_de_transferencia, relatorio_sanitizador  # noqa: E402
from textos_esperados import (CONSULTANDO, COPIADO, NAO_DISPONIVEL, PREFIXO_MOTIVO, RETICENCIAS,  # noqa: E402
                              SAUDACAO, TITULO_ERRO, resumo, texto_copiado)

BASE = {"status": "success", "query": "8.8.8.8", "country": "Brasil", "regionName": "São Paulo",
        "city": "São Paulo", "zip": "01310-100", "lat": -23.5, "lon": -46.6, "timezone": "America/Sao_Paulo",
        "isp": "Provedor Exemplo", "org": "Organização Exemplo"}
# A bandeira do Brasil (dois indicadores regionais) e um texto sem nada visível.
BANDEIRA = "\U0001F1E7\U0001F1F7"
INVISIVEIS = "\u200b\u2060\ufeff"
# Os membros da resposta do serviço, na ordem dos campos do resultado.
MEMBROS = ["query", "country", "regionName", "city", "zip", "lat", "lon", "timezone", "isp", "org"]


def sucesso(resposta, mostrado):
    """Uma resposta de sucesso e os valores que o programa mostra para ela."""
    valores = {chave: str(valor) for chave, valor in {**BASE, **mostrado}.items()}
    falado = resumo(valores["query"], valores["country"], valores["regionName"], valores["city"], valores["isp"])
    return {**BASE, **resposta}, [falado, COPIADO], texto_copiado([valores[membro] for membro in MEMBROS]), None


def casos():
    """Cada caso: nome, a resposta do serviço, o que é falado depois de
    "Consultando", o que a área de transferência guarda depois (None: nada
    copiado), o título da caixa mostrada (None: nenhuma)."""
    return [
        ("cidade_de_cem_mil_caracteres", *sucesso({"city": "ç" * 100000}, {"city": "ç" * 300 + RETICENCIAS})),
        ("quebra_de_linha_num_valor",
         *sucesso({"org": "Organização\nExemplo", "city": "São\r\nPaulo"},
                  {"org": "Organização Exemplo", "city": "São  Paulo"})),
        ("motivo_com_inversao_de_direcao", {"status": "fail", "message": "\u202eabc"},
         [PREFIXO_MOTIVO + "abc."], None, TITULO_ERRO),
        ("marcas_de_direcao_nos_valores",
         *sucesso({"lat": "\u200f-23.5475", "regionName": "\u061c-12 Sul"}, {"lat": "-23.5475", "regionName": "-12 Sul"})),
        ("cidade_cortada_numa_bandeira",
         *sucesso({"city": "a" * 299 + BANDEIRA * 2}, {"city": "a" * 299 + BANDEIRA + RETICENCIAS})),
        ("valor_so_de_invisiveis", *sucesso({"city": INVISIVEIS}, {"city": NAO_DISPONIVEL})),
        ("motivo_so_de_invisiveis", {"status": "fail", "message": INVISIVEIS},
         [PREFIXO_MOTIVO + NAO_DISPONIVEL + "."], None, TITULO_ERRO),
    ]


def main():
    opcoes = iniciar_teste()

    with Bancada(opcoes.lumiral, opcoes.gravadora) as banca:
        for nome, resposta, falas_desfecho, area, caixa in casos():
            corpo = banca.arquivo(f"{nome}.json", json.dumps(resposta, ensure_ascii=False))
            # Um serviço para cada caso, na porta 80 da bancada.
            servico = mundo.iniciar_servico(opcoes.servico, os.path.join(banca.pasta, f"{nome}.pedidos"),
                                            "--corpo-arquivo", corpo)
            programa = banca.iniciar_programa()
            try:
                programa.esperar_janela()
                falas = [SAUDACAO]
                conferir(programa.esperar_fala(1), falas, f"{nome}: fala ao abrir")
                programa.consultar()
                falas += [CONSULTANDO, falas_desfecho[0]]
                conferir(programa.esperar_fala(3), falas, f"{nome}: falas da consulta")
                if caixa:
                    programa.fechar_caixa(programa.esperar_caixa(caixa))
                if area is not None:
                    programa.teclar("alt+c")
                    falas += falas_desfecho[1:]
                    conferir(programa.esperar_fala(len(falas)), falas, f"{nome}: falas depois de Alt+C")
                    conferir(ler_area_de_transferencia(), area, f"{nome}: texto copiado")
                programa.ativar()
                programa.teclar("alt+F4")
                conferir(programa.esperar_fim(10), 0, f"{nome}: status de saída")
                conferir(programa.ouvidas(), falas, f"{nome}: tudo o que foi falado")
                conferir(relatorio_sanitizador(programa.erros()), [],
                         f"{nome}: relatório de sanitizador")
            finally:
                programa.encerrar()
                parar(servico)
            print(f"texto de fora: {nome} conferido")


if __name__ == "__main__":
    executar(main)
