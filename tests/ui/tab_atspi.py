#!/usr/bin/python3
"""O Tab e o foco no programa de verdade no GTK, lidos de fora do processo
pelo AT-SPI, como o Orca os lê.

    tab_atspi.py --lumiral EXE --gravadora LIB --servico EXE

Na bancada de tests/bancada (rede e tela privadas), com um barramento
de sessão e um barramento de acessibilidade só deste teste. As teclas vêm do
X (xdotool), como as de um usuário; depois de cada uma, o objeto com o foco é
lido da árvore de acessibilidade: o seu papel, o seu nome (ou, num campo de
texto, o rótulo que o nomeia) e o seu texto. Confere que o Tab visita os
catorze controles uma vez por volta, na ordem da janela, e o Shift+Tab na
ordem inversa, que os campos do resultado são somente leitura e que, durante
uma consulta, o foco está no primeiro campo do resultado, que lê o texto
recém-falado.

Precisa do /usr/bin/python3 do Debian com python3-gi e gir1.2-atspi-2.0.
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from bancada import Bancada, mundo  # noqa: E402
from bancada.casos import conferir, executar, iniciar_teste  # noqa: E402
from bancada.comum import ComPreparo, encerrar_processos, esperar, ler_linhas  # noqa: E402
from bancada.programa import Programa  # noqa: E402
from textos_esperados import CAMPOS, CICLO_TAB, CONSULTANDO, ROTULO_ENDERECO  # noqa: E402



class Acessibilidade(ComPreparo):
    """Um barramento de sessão e o barramento de acessibilidade sobre ele, só
    para este teste: os soquetes e os arquivos do lançador ficam na pasta da
    bancada, nunca no HOME do usuário, onde os testes da janela que rodam ao
    lado deste os achariam."""

    def __init__(self, pasta):
        self._processos = []
        self._pasta = pasta

    def _preparar(self):
        self._casa = mundo.casa_privada(self._pasta)
        os.environ.update(self._casa)
        self.endereco = mundo.iniciar_sessao_dbus(self._processos)
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = self.endereco
        mundo.iniciar_barramento_acessivel(self._processos, dict(os.environ))

    def __exit__(self, *_):
        encerrar_processos(self._processos)

    def ambiente(self, banca):
        """O ambiente do programa na bancada, com este barramento de acessibilidade."""
        ambiente = banca.ambiente_grafico()
        ambiente.pop("NO_AT_BRIDGE", None)
        ambiente.update(self._casa, DBUS_SESSION_BUS_ADDRESS=self.endereco)
        return ambiente


class Leitor:
    """O que um leitor de telas lê da janela do programa."""

    def __init__(self, pid):
        import gi
        gi.require_version("Atspi", "2.0")
        from gi.repository import Atspi
        self.Atspi = Atspi
        self.pid = pid

    def _aplicacao(self):
        area = self.Atspi.get_desktop(0)
        for i in range(area.get_child_count()):
            aplicacao = area.get_child_at_index(i)
            if aplicacao is not None and aplicacao.get_process_id() == self.pid:
                return aplicacao
        return None

    def _nome(self, objeto):
        nome = objeto.get_name()
        if nome:
            return nome
        for relacao in objeto.get_relation_set() or []:
            if relacao.get_relation_type() == self.Atspi.RelationType.LABELLED_BY and relacao.get_n_targets():
                return relacao.get_target(0).get_name()
        return ""

    def _descrever(self, objeto):
        estados = objeto.get_state_set()
        texto = None
        if objeto.get_role() == self.Atspi.Role.TEXT:
            texto = self.Atspi.Text.get_text(objeto, 0, self.Atspi.Text.get_character_count(objeto))
        return {
            "papel": objeto.get_role_name(),
            "nome": self._nome(objeto),
            "texto": texto,
            "editavel": estados.contains(self.Atspi.StateType.EDITABLE),
            "somente_leitura": estados.contains(self.Atspi.StateType.READ_ONLY),
            "focavel": estados.contains(self.Atspi.StateType.FOCUSABLE),
            "desligado": not estados.contains(self.Atspi.StateType.SENSITIVE),
        }

    def _percorrer(self, objeto, escolher, saida, profundidade=0):
        if objeto is None or profundidade > 40:
            return
        if escolher(objeto):
            saida.append(objeto)
        for i in range(objeto.get_child_count()):
            self._percorrer(objeto.get_child_at_index(i), escolher, saida, profundidade + 1)

    def _objetos(self, escolher):
        aplicacao = self._aplicacao()
        saida = []
        self._percorrer(aplicacao, escolher, saida)
        return saida

    def foco(self):
        focados = self._objetos(lambda o: o.get_state_set().contains(self.Atspi.StateType.FOCUSED))
        return self._descrever(focados[-1]) if focados else None

    def campos(self):
        papel = self.Atspi.Role.TEXT
        return [self._descrever(o) for o in self._objetos(lambda o: o.get_role() == papel)]


def nome_do(foco):
    return foco["nome"] if foco else None


def percorrer(programa, leitor, tecla, quantas):
    """O nome do controle com o foco depois de cada uma das `quantas` teclas."""
    visitados = []
    atual = nome_do(leitor.foco())
    for vez in range(quantas):
        programa.teclar(tecla)
        anterior = atual
        atual = esperar(lambda: (lambda n: n if n and n != anterior else None)(nome_do(leitor.foco())), 10,
                        f"o foco sair de {anterior!r} ({tecla} n.º {vez + 1})")
        visitados.append(atual)
    return visitados


def iniciar(banca, acessibilidade, nome="atspi", classe_leitor=Leitor):
    """Uma execução do programa lida pelo AT-SPI por um leitor da classe
    `classe_leitor`, com o registro de falas e a saída de erros com este
    `nome`; volta quando a saudação foi falada e o foco está no campo de
    endereço."""
    ambiente = acessibilidade.ambiente(banca)
    falas = os.path.join(banca.pasta, f"falas-{nome}.txt")
    ambiente["LUMIRAL_TESTE_FALA_ARQUIVO"] = falas
    programa = Programa(banca, banca.executavel, falas, os.path.join(banca.pasta, f"erros-{nome}.txt"),
                        ambiente)
    programa.esperar_janela()
    programa.esperar_fala(1)
    programa.ativar()
    leitor = classe_leitor(programa.processo.pid)
    esperar(lambda: nome_do(leitor.foco()) == ROTULO_ENDERECO, 15, "o foco no campo de endereço")
    return programa, leitor


def main():
    opcoes = iniciar_teste()

    with Bancada(opcoes.lumiral, opcoes.gravadora) as banca, Acessibilidade(banca.pasta) as acessibilidade:
        pedidos = banca.iniciar_servico(opcoes.servico, "--nunca-responder")
        programa, leitor = iniciar(banca, acessibilidade)
        try:
            campos = leitor.campos()
            conferir([c["nome"] for c in campos], [ROTULO_ENDERECO] + CAMPOS, "nomes dos campos de texto")
            conferir([(c["somente_leitura"] or not c["editavel"], c["focavel"]) for c in campos],
                     [(False, True)] + [(True, True)] * len(CAMPOS), "campos somente leitura e focáveis")
            conferir(percorrer(programa, leitor, "Tab", 2 * len(CICLO_TAB)),
                     (CICLO_TAB[1:] + CICLO_TAB[:1]) * 2, "ordem do Tab")
            conferir(percorrer(programa, leitor, "shift+Tab", len(CICLO_TAB)), list(reversed(CICLO_TAB)),
                     "ordem do Shift+Tab")

            # Uma consulta que o serviço nunca responde.
            programa.digitar("8.8.8.8")
            programa.teclar("Return")
            programa.esperar_fala(2)
            esperar(lambda: ler_linhas(pedidos), 10, "o pedido no serviço")
            foco = esperar(lambda: (lambda f: f if f and f["nome"] == CAMPOS[0] else None)(leitor.foco()),
                           10, "o foco no primeiro campo de resultado")
            conferir(foco["texto"], CONSULTANDO, "texto do campo focado durante a consulta")
            conferir(leitor.campos()[0]["desligado"], True, "campo de endereço desligado")
            conferir(percorrer(programa, leitor, "Tab", len(CAMPOS)), CAMPOS[1:] + CAMPOS[:1],
                     "Tab durante a consulta")
            programa.teclar("alt+F4")
            conferir(programa.esperar_fim(5), 0, "status de saída")
        finally:
            programa.encerrar()
    print("Tab e foco pelo AT-SPI: ok")


if __name__ == "__main__":
    executar(main)
