#!/usr/bin/python3
"""The real program where libcurl is missing, broken or somewhere else, as a
user meets it: what is spoken, which boxes open, whether a request leaves.

    sem_libcurl.py --lumiral EXE --gravadora LIB --servico EXE
                   --esconder SCRIPT --libcurl CAMINHO --quebrada PASTA
                   --bloqueada PASTA

- sem_libcurl: libcurl hidden from the machine (a mount namespace of the
  program's own). The window opens and warns at once, spoken and in a box
  "Dependência ausente"; a lookup then fails with the missing-library message.
- quebrada: a libcurl.so.4 that the loader finds first but that can't start.
  Nothing is said at start; the first lookup finds out and fails the same way.
- bloqueada: a libcurl.so.4 found first whose initialisation never returns
  (it starts once the window is drawn). Nothing is said at start; the lookup
  ends at its 10-second limit with the time-out message, sending nothing; and
  closing the window still ends the process, with status 0.
- em_outra_pasta: libcurl hidden where the build found it but offered from
  another folder on the loader's path: no warning, and the lookup works.
Needs root (to hide the library); skipped otherwise.
"""

import argparse
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import bancada  # noqa: E402

SAUDACAO = "Lumiral iniciado. Digite um endereço IP."
CONSULTANDO = "Consultando IP. Aguarde."
AVISO = ("A biblioteca HTTP (libcurl) não está instalada. A interface foi aberta normalmente, mas as consultas só "
         "funcionarão depois que ela for instalada. Para instalá-la no Debian ou no Ubuntu, execute o comando "
         "sudo apt install libcurl4 em um terminal.")
TEMPO_ESGOTADO = "A consulta demorou demais. Tente novamente."
FALHA = ("A biblioteca HTTP (libcurl) não está instalada. Para instalá-la no Debian ou no Ubuntu, execute o comando "
         "sudo apt install libcurl4 em um terminal.")
RESPOSTA = {"status": "success", "query": "8.8.8.8", "country": "Estados Unidos", "regionName": "Virgínia",
            "city": "Ashburn", "isp": "Google LLC"}
RESUMO = ("Consulta concluída. IP 8.8.8.8. País: Estados Unidos. Região ou estado: Virgínia. Cidade: Ashburn. "
          "Provedor: Google LLC.")


def casos(opcoes, pasta):
    """Each case: name, wrapper, more environment, whether the start warns,
    what the lookup ends in (its spoken text and its box, or none)."""
    outra_pasta = os.path.join(pasta, "outra-pasta")
    os.mkdir(outra_pasta)
    esconder = [opcoes.esconder, opcoes.libcurl]
    return [
        ("sem_libcurl", [*esconder, "--"], {}, True, FALHA, "Erro"),
        ("quebrada", [], {"LD_LIBRARY_PATH": opcoes.quebrada}, False, FALHA, "Erro"),
        ("bloqueada", [], {"LD_LIBRARY_PATH": opcoes.bloqueada}, False, TEMPO_ESGOTADO, "Erro"),
        ("em_outra_pasta", [*esconder, "--copia", outra_pasta, "--", "env", f"LD_LIBRARY_PATH={outra_pasta}"], {},
         False, RESUMO, None),
    ]


def main():
    argumentos = argparse.ArgumentParser()
    for nome in ("--lumiral", "--gravadora", "--servico", "--esconder", "--libcurl", "--quebrada", "--bloqueada"):
        argumentos.add_argument(nome, required=True)
    opcoes = argumentos.parse_args()
    if os.geteuid() != 0:
        print("esconder a libcurl precisa de root: teste pulado")
        sys.exit(bancada.SEM_BANCADA)
    bancada.entrar_no_namespace()

    with bancada.Bancada(opcoes.lumiral, opcoes.gravadora) as banca:
        corpo = banca.arquivo("resposta.json", json.dumps(RESPOSTA, ensure_ascii=False))
        pedidos = banca.iniciar_servico(opcoes.servico, "--corpo-arquivo", corpo)
        for nome, envoltorio, ambiente, avisa, desfecho, caixa_desfecho in casos(opcoes, banca.pasta):
            antes = len(bancada.ler_linhas(pedidos))
            programa = banca.iniciar_programa(envoltorio=envoltorio, ambiente_extra=ambiente)
            try:
                programa.esperar_janela()
                falas = [SAUDACAO]
                if avisa:
                    falas.append(AVISO)
                    bancada.conferir(programa.esperar_fala(2), falas, f"{nome}: falas ao abrir")
                    programa.fechar_caixa(programa.esperar_caixa("Dependência ausente"))
                else:
                    bancada.conferir(programa.esperar_fala(1), falas, f"{nome}: falas ao abrir")

                programa.ativar()
                programa.digitar("8.8.8.8")
                programa.teclar("Return")
                falas += [CONSULTANDO, desfecho]
                bancada.conferir(programa.esperar_fala(len(falas)), falas, f"{nome}: falas da consulta")
                if caixa_desfecho:
                    programa.fechar_caixa(programa.esperar_caixa(caixa_desfecho))
                pedidos_feitos = len(bancada.ler_linhas(pedidos)) - antes
                bancada.conferir(pedidos_feitos, 0 if caixa_desfecho else 1, f"{nome}: pedidos ao serviço")

                programa.ativar()
                programa.teclar("alt+F4")
                status = programa.esperar_fim(10)
                bancada.conferir(bancada.relatorio_sanitizador(programa.erros()), [],
                                 f"{nome}: relatório de sanitizador")
                bancada.conferir(status, 0, f"{nome}: status de saída")
                bancada.conferir(programa.ouvidas(), falas, f"{nome}: tudo o que foi falado")
            finally:
                programa.encerrar()
            print(f"sem libcurl: {nome} conferido")


if __name__ == "__main__":
    bancada.executar(main)
