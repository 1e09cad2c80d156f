"""A bancada dos testes: o único lugar que monta o mundo à parte em que o
programa de verdade roda, para os testes em Python e para os scripts de
shell. Cada parte num módulo:

- mundo: namespaces, o arquivo hosts, a casa privada, a tela Xvfb, o
  gerenciador de janelas, o barramento de sessão D-Bus e o de
  acessibilidade, o serviço falso;
- programa: o programa como um usuário o usa (Programa), achando a sua
  janela pelo processo;
- casos: a abertura de um script de teste, os seus casos e as verificações;
- comum: a falha, a espera com prazo e os processos auxiliares;
- a linha de comando dos scripts de shell (__main__: python3 tests/bancada).

Aqui, a Bancada: o mundo de um teste com cópias do programa e da biblioteca
de fala gravadora lado a lado numa pasta temporária.

Toda espera confere a sua condição contra um prazo e, vencido o prazo, diz
o que esperava; o prazo é contado em segundos de uma máquina folgada
(comum.Prazo). Só a biblioteca padrão, para que o /usr/bin/python3 do
Debian rode estes arquivos como eles são.
"""

import os
import shutil
import tempfile

from .comum import ComPreparo, encerrar_processos
from .mundo import TELA_PADRAO, ambiente_grafico, iniciar_servico, iniciar_tela, preparar_rede
from .programa import Programa

NOME_BIBLIOTECA = "nvdaControllerClient64.dll"


class Bancada(ComPreparo):
    """Rede, tela, gerenciador de janelas e serviço falso; para tudo ao sair
    do bloco `with`. Chame entrar_no_namespace antes. `margem`,
    `recursos_x` e `iniciar_gerenciador`, como em mundo.iniciar_tela."""

    def __init__(self, executavel, gravadora, tela=TELA_PADRAO, margem=None, recursos_x=None,
                 iniciar_gerenciador=None):
        self.tela = tela
        self._margem = margem
        self._recursos_x = recursos_x
        self._iniciar_gerenciador = iniciar_gerenciador
        self.pasta = tempfile.mkdtemp(prefix="lumiral-bancada-")
        self._processos = []
        self.display = None
        programa = os.path.join(self.pasta, "programa")
        os.mkdir(programa)
        self.executavel = os.path.join(programa, os.path.basename(executavel))
        shutil.copy2(executavel, self.executavel)
        shutil.copy2(gravadora, os.path.join(programa, NOME_BIBLIOTECA))
        self._execucoes = 0

    def _preparar(self):
        preparar_rede(self.pasta)
        self._iniciar_tela()

    def __exit__(self, *_):
        encerrar_processos(self._processos)
        shutil.rmtree(self.pasta, ignore_errors=True)

    def _caminho(self, nome):
        return os.path.join(self.pasta, nome)

    def _iniciar_tela(self):
        def ambiente(display):
            self.display = display
            return self.ambiente_grafico()

        iniciar_tela(self._processos, ambiente, self.tela, self._margem, self._recursos_x, self.pasta,
                     self._iniciar_gerenciador)

    def ambiente_grafico(self):
        """O ambiente de um programa na tela privada (mundo.ambiente_grafico)."""
        return ambiente_grafico(self.display)

    def iniciar_servico(self, executavel, *opcoes):
        """O serviço falso na porta 80 da loopback do namespace; devolve o
        arquivo em que ele grava a linha de cada pedido."""
        registro = self._caminho("pedidos.txt")
        self._processos.append(iniciar_servico(executavel, registro, *opcoes))
        return registro

    def arquivo(self, nome, conteudo):
        caminho = self._caminho(nome)
        with open(caminho, "wb") as saida:
            saida.write(conteudo.encode("utf-8"))
        return caminho

    def iniciar_programa(self, *argumentos, envoltorio=(), ambiente_extra=None):
        """Inicia a cópia do programa a partir da pasta da bancada (não da
        dele), com um registro de falas só dele e os argumentos de linha de
        comando dados; `envoltorio` é um comando que o roda (e faz exec dele),
        e `ambiente_extra`, mais variáveis do ambiente dele."""
        self._execucoes += 1
        falas = self._caminho(f"falas-{self._execucoes}.txt")
        ambiente = self.ambiente_grafico()
        ambiente.update(ambiente_extra or {})
        ambiente["LUMIRAL_TESTE_FALA_ARQUIVO"] = falas
        return Programa(self, self.executavel, falas, self._caminho(f"erros-{self._execucoes}.txt"), ambiente,
                        argumentos, envoltorio)
