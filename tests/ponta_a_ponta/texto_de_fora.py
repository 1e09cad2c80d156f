#!/usr/bin/python3
"""Outside text through the real program: values and a reason from the
service that no honest one sends, as a user meets them in what is spoken and
in what Alt+C copies.

    texto_de_fora.py --lumiral EXE --gravadora LIB --servico EXE

- cidade_de_cem_mil_caracteres: the city is spoken and copied as its first 300
  characters and "…", the copied text whole, one line per field;
- quebra_de_linha_num_valor: a "\\n" inside a value is a space, so the copied
  text keeps its ten lines;
- motivo_com_inversao_de_direcao: a U+202E in a failure reason is dropped, so
  the message, and the program's own words after it, are not turned around.
"""

import argparse
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import bancada  # noqa: E402

SAUDACAO = "Lumiral iniciado. Digite um endereço IP."
CONSULTANDO = "Consultando IP. Aguarde."
COPIADO = "Resultado copiado para a área de transferência."
BASE = {"status": "success", "query": "8.8.8.8", "country": "Brasil", "regionName": "São Paulo",
        "city": "São Paulo", "zip": "01310-100", "lat": -23.5, "lon": -46.6, "timezone": "America/Sao_Paulo",
        "isp": "Provedor Exemplo", "org": "Organização Exemplo"}
ROTULOS = [("query", "IP consultado"), ("country", "País"), ("regionName", "Região ou estado"), ("city", "Cidade"),
           ("zip", "CEP"), ("lat", "Latitude"), ("lon", "Longitude"), ("timezone", "Fuso horário"),
           ("isp", "ISP ou provedor"), ("org", "Organização")]


def resumo(valores):
    return (f"Consulta concluída. IP {valores['query']}. País: {valores['country']}. Região ou estado: "
            f"{valores['regionName']}. Cidade: {valores['city']}. Provedor: {valores['isp']}.")


def copiado(valores):
    return "\n".join(f"{rotulo}: {valores[membro]}" for membro, rotulo in ROTULOS)


def sucesso(resposta, mostrado):
    """A successful answer and the values that the program shows for it."""
    valores = {chave: str(valor) for chave, valor in {**BASE, **mostrado}.items()}
    return {**BASE, **resposta}, [resumo(valores), COPIADO], copiado(valores), None


def casos():
    """Each case: name, the service's answer, what is spoken after
    "Consultando", what the clipboard then holds (None: nothing copied), the
    caption of the box shown (None: none)."""
    return [
        ("cidade_de_cem_mil_caracteres", *sucesso({"city": "ç" * 100000}, {"city": "ç" * 300 + "…"})),
        ("quebra_de_linha_num_valor",
         *sucesso({"org": "Organização\nExemplo", "city": "São\r\nPaulo"},
                  {"org": "Organização Exemplo", "city": "São  Paulo"})),
        ("motivo_com_inversao_de_direcao", {"status": "fail", "message": "\u202eabc"},
         ["Não foi possível localizar o IP. Motivo: abc."], None, "Erro"),
    ]


def main():
    argumentos = argparse.ArgumentParser()
    for nome in ("--lumiral", "--gravadora", "--servico"):
        argumentos.add_argument(nome, required=True)
    opcoes = argumentos.parse_args()
    bancada.entrar_no_namespace()

    with bancada.Bancada(opcoes.lumiral, opcoes.gravadora) as banca:
        for nome, resposta, falas_desfecho, area, caixa in casos():
            corpo = banca.arquivo(f"{nome}.json", json.dumps(resposta, ensure_ascii=False))
            # A service of each case's own, on the bench's port 80.
            servico = bancada.iniciar_servico(opcoes.servico, os.path.join(banca.pasta, f"{nome}.pedidos"),
                                              "--corpo-arquivo", corpo)
            programa = banca.iniciar_programa()
            try:
                programa.esperar_janela()
                falas = [SAUDACAO]
                bancada.conferir(programa.esperar_fala(1), falas, f"{nome}: fala ao abrir")
                programa.ativar()
                programa.digitar("8.8.8.8")
                programa.teclar("Return")
                falas += [CONSULTANDO, falas_desfecho[0]]
                bancada.conferir(programa.esperar_fala(3), falas, f"{nome}: falas da consulta")
                if caixa:
                    programa.fechar_caixa(programa.esperar_caixa(caixa))
                if area is not None:
                    programa.teclar("alt+c")
                    falas += falas_desfecho[1:]
                    bancada.conferir(programa.esperar_fala(len(falas)), falas, f"{nome}: falas depois de Alt+C")
                    bancada.conferir(bancada.ler_area_de_transferencia(), area, f"{nome}: texto copiado")
                programa.ativar()
                programa.teclar("alt+F4")
                bancada.conferir(programa.esperar_fim(10), 0, f"{nome}: status de saída")
                bancada.conferir(programa.ouvidas(), falas, f"{nome}: tudo o que foi falado")
                bancada.conferir(bancada.relatorio_sanitizador(programa.erros()), [],
                                 f"{nome}: relatório de sanitizador")
            finally:
                programa.encerrar()
                bancada.parar(servico)
            print(f"texto de fora: {nome} conferido")


if __name__ == "__main__":
    bancada.executar(main)
