#!/usr/bin/python3
"""O que um usuário cego no Linux ouve, pelo Orca de verdade, usando o
programa de verdade só com o teclado:

    teste_orca.py --lumiral EXE --servico EXE

O início, a volta do Tab, um endereço inválido, uma consulta com valores
acentuados, a cópia do resultado (e a latitude dela como o serviço a enviou,
em pt_BR), o "ler barra de status" do Orca, F6, Limpar, um serviço que
falha e um motivo de falha que é uma palavra longa só (a caixa o quebra em
linhas, e o Orca lê dela a mensagem como ela é, sem nada no meio das
palavras). Cada passo espera a fala silenciar e compara cada texto inteiro ouvido
até o fim com o que um usuário deve ouvir.
"""

import argparse
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import sessao_orca  # noqa: E402
from bancada.casos import conferir, executar  # noqa: E402
from bancada.comum import Falha  # noqa: E402
from bancada.programa import ler_area_de_transferencia  # noqa: E402
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from textos_esperados import (BOTOES, CONSULTANDO, COPIADO, DICA_IP, ERRO_SERVICO, IP_INVALIDO,  # noqa: E402
                              LIMPOS, NAO_DISPONIVEL, PREFIXO_MOTIVO, ROTULO_ENDERECO, ROTULOS, SAUDACAO,
                              SEM_CONSULTA, TITULO_ERRO, TITULO_JANELA, resumo, texto_copiado)

IP = "200.160.2.3"
RESPOSTA = {
    "status": "success",
    "query": IP,
    "country": "Brasil",
    "regionName": "São Paulo",
    "city": "São José dos Campos",
    "zip": "",
    "lat": -23.5505,
    "lon": -46.6333,
    "timezone": "America/Sao_Paulo",
    "isp": "Núcleo de Informação e Coordenação",
    "org": "Associação NIC.br",
}

# O que cada campo do resultado mostra para RESPOSTA, na ordem da janela.
MOSTRADOS = [IP, "Brasil", "São Paulo", "São José dos Campos", NAO_DISPONIVEL, "-23.5505", "-46.6333",
             "America/Sao_Paulo", "Núcleo de Informação e Coordenação", "Associação NIC.br"]
TEXTO_NA_AREA = texto_copiado(MOSTRADOS)
VALORES = list(zip(ROTULOS, MOSTRADOS))
RESUMO = resumo(IP, "Brasil", "São Paulo", "São José dos Campos", "Núcleo de Informação e Coordenação")

# O que o Orca diz junto dos textos do programa: o quadro da janela, um campo
# de texto, a dica do campo de endereço, um botão, um campo somente leitura e
# a caixa de erro.
FOCO_ENDERECO = [f"{TITULO_JANELA} quadro.", f"{ROTULO_ENDERECO} texto."]
DICA = f"{DICA_IP}."
ALERTA_ERRO = f"alerta {TITULO_ERRO}."
# Um motivo de falha sem espaço nenhum, mais largo que a caixa e curto o
# bastante para o módulo de fala dizer a mensagem num texto só, e a mensagem
# que o programa faz dele.
MOTIVO_SEM_ESPACOS = "exemplo" * 12
FALHA_SEM_ESPACOS = f"{PREFIXO_MOTIVO}{MOTIVO_SEM_ESPACOS}."


def botao(nome):
    return [f"{nome} botão de apertar."]


def campo(rotulo, valor):
    return [f"{rotulo}: apenas leitura texto.", f"{valor}."]


class Roteiro:
    def __init__(self, sessao):
        self.sessao = sessao
        self.falhas = []
        self.certos = 0

    def passo(self, nome, acao, esperado):
        """Roda `acao`, espera o silêncio e compara o que foi ouvido."""
        antes = len(self.sessao.ouvidas())
        acao()
        self.sessao.esperar_silencio()
        ouvido = self.sessao.frases_ouvidas(antes)
        if ouvido == esperado:
            self.certos += 1
            print(f"ok: {nome}")
        else:
            self.falhas.append(nome)
            print(f"FALHOU: {nome}\n  esperado: {esperado!r}\n  ouvido:   {ouvido!r}")

    def teclas(self, *teclas):
        return lambda: self.sessao.teclar(*teclas)

    def digitar_e_enter(self, texto):
        def acao():
            self.sessao.digitar(texto)
            self.sessao.teclar("Return")
        return acao


def main():
    argumentos = argparse.ArgumentParser()
    argumentos.add_argument("--lumiral", required=True)
    argumentos.add_argument("--servico", required=True)
    opcoes = argumentos.parse_args()
    sessao_orca.entrar_na_sessao()

    with sessao_orca.Sessao(opcoes.lumiral, opcoes.servico, json.dumps(RESPOSTA, ensure_ascii=False)) as sessao:
        sessao.iniciar_orca()
        sessao.esperar_silencio()
        roteiro = Roteiro(sessao)
        passo = roteiro.passo

        passo("ao abrir", sessao.iniciar_programa,
              [SAUDACAO] + FOCO_ENDERECO + [DICA])

        for nome in BOTOES:
            passo(f"Tab: {nome}", roteiro.teclas("Tab"), botao(nome))
        for rotulo in ROTULOS:
            passo(f"Tab: {rotulo}", roteiro.teclas("Tab"), campo(rotulo, SEM_CONSULTA))
        passo("Tab: de volta ao endereço", roteiro.teclas("Tab"), [f"{ROTULO_ENDERECO} texto.", DICA])

        passo("endereço inválido", roteiro.digitar_e_enter("300.1.2.3"),
              [IP_INVALIDO, ALERTA_ERRO, IP_INVALIDO] + botao("OK"))
        passo("fechar o aviso", roteiro.teclas("Return"), FOCO_ENDERECO + ["300.1.2.3 selecionado."])

        passo("apagar o endereço selecionado", roteiro.teclas("BackSpace"), ["Seleção apagada."])
        passo("consulta com acentos", roteiro.digitar_e_enter(IP),
              [CONSULTANDO, RESUMO] + campo(*VALORES[0]))
        for rotulo, valor in VALORES[1:]:
            passo(f"Tab: {rotulo} com o valor", roteiro.teclas("Tab"), campo(rotulo, valor))

        passo("Copiar resultado", roteiro.teclas("alt+c"), [COPIADO])
        conferir_area(roteiro)

        passo("ler a barra de status", roteiro.teclas("Insert+KP_Enter", "Insert+KP_Enter"),
              [f"{COPIADO} barra de status."])
        passo("F6 não faz nada", roteiro.teclas("F6"), [])

        # O foco volta de um campo do resultado da mesma janela.
        passo("Limpar", roteiro.teclas("alt+l"), [LIMPOS, f"{ROTULO_ENDERECO} texto.", DICA])

        sessao.trocar_servico("--status", "500")
        passo("falha do serviço", roteiro.digitar_e_enter(IP),
              [CONSULTANDO, ERRO_SERVICO, ALERTA_ERRO, ERRO_SERVICO] + botao("OK"))
        passo("fechar o aviso da falha", roteiro.teclas("Return"), FOCO_ENDERECO + [f"{IP} selecionado."])

        motivo = os.path.join(sessao.pasta, "motivo-sem-espacos.json")
        with open(motivo, "w", encoding="utf-8") as saida:
            json.dump({"status": "fail", "message": MOTIVO_SEM_ESPACOS}, saida)
        sessao.trocar_servico("--corpo-arquivo", motivo)
        passo("falha com uma palavra longa", roteiro.digitar_e_enter(IP),
              [CONSULTANDO, FALHA_SEM_ESPACOS, ALERTA_ERRO, FALHA_SEM_ESPACOS] + botao("OK"))
        passo("fechar o aviso da palavra longa", roteiro.teclas("Return"), FOCO_ENDERECO + [f"{IP} selecionado."])

        print(f"orca: {roteiro.certos} passos ouvidos como devem, {len(roteiro.falhas)} não")
        if roteiro.falhas:
            raise Falha(f"passos que não soaram como devem: {', '.join(roteiro.falhas)}")
    print("orca: tudo o que o usuário ouve conferido")


def conferir_area(roteiro):
    try:
        conferir(ler_area_de_transferencia(), TEXTO_NA_AREA, "texto na área de transferência")
        roteiro.certos += 1
        print("ok: texto na área de transferência")
    except Falha as falha:
        roteiro.falhas.append("texto na área de transferência")
        print(f"FALHOU: {falha}")


if __name__ == "__main__":
    executar(main)
