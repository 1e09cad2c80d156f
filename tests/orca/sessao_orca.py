"""Uma sessão de área de trabalho em que o Orca de verdade escuta o programa
de verdade, como um usuário cego do Linux o encontra.

Tudo roda em namespaces privados de rede, de montagem e de processos
(unshare): nenhum processo da sessão sobrevive a ela, e o Orca, que se recusa
a iniciar enquanto existe outro `orca` do mesmo usuário, só vê os processos
da sua própria sessão. Dentro: uma tela privada (Xvfb) com o openbox, uma
sessão D-Bus e o seu barramento de acessibilidade, HOME e pasta de execução
privados, o speech-dispatcher com um módulo genérico que grava o que fala
(voz_de_teste.py), o Orca com um registro de depuração gravado linha a linha,
um locale pt_BR.UTF-8 feito com o localedef numa pasta privada e o serviço de
geolocalização falso na porta 80, sob o nome de host de verdade.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

_AQUI = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, _AQUI)
sys.path.insert(0, os.path.join(_AQUI, ".."))
from bancada import mundo  # noqa: E402
from bancada.comum import ComPreparo, Falha, encerrar_processos, esperar  # noqa: E402
from bancada.programa import esperar_janela  # noqa: E402
import voz_de_teste  # noqa: E402


LOCALE = "pt_BR.UTF-8"

_CUSTOMIZACOES = """from orca import debug
debug.debugFile.reconfigure(line_buffering=True)
"""


def entrar_na_sessao():
    """Roda este mesmo script de novo dentro de namespaces novos de rede, de
    montagem e de processos, sob uma sessão D-Bus própria e sem as variáveis
    da área de trabalho de fora, e termina com o status dele; volta na hora
    quando já está dentro. No namespace de processos novo o script não é o
    processo 1, para que os filhos da sessão sejam recolhidos."""
    ambiente = {chave: valor for chave, valor in os.environ.items()
                if not chave.startswith(("DBUS_", "XDG_", "AT_SPI")) and chave not in ("DISPLAY", "NO_AT_BRIDGE")}
    mundo.entrar_no_namespace(opcoes=("--pid", "--mount-proc"),
                              envoltorio=mundo.envoltorio("--sessao"),
                              ambiente=ambiente)


def _ler(caminho):
    try:
        with open(caminho, "rb") as entrada:
            return entrada.read().decode("utf-8", "replace")
    except FileNotFoundError:
        return ""


class Sessao(ComPreparo):
    """Tela, barramento de acessibilidade, servidor de fala, Orca e o serviço
    falso; para o que iniciou ao sair do bloco `with`. Chame antes
    entrar_na_sessao."""

    def __init__(self, executavel, servico, corpo):
        self.pasta = tempfile.mkdtemp(prefix="lumiral-orca-")
        self._processos = []
        self._executavel = executavel
        self._servico = servico
        self._corpo = corpo
        self.casa = None
        self.orca = None
        self.programa = None
        self.janela = None
        self.log_orca = self._caminho("orca-debug.txt")

    def _caminho(self, *nomes):
        return os.path.join(self.pasta, *nomes)

    def __exit__(self, *_):
        # O Orca ignora o SIGTERM; cabe a nós pará-lo.
        if self.orca and self.orca.poll() is None:
            self.orca.kill()
            self.orca.wait()
        encerrar_processos(self._processos)
        if os.environ.get("LUMIRAL_ORCA_GUARDAR"):
            print(f"orca: arquivos da sessão guardados em {self.pasta}")
        else:
            shutil.rmtree(self.pasta, ignore_errors=True)

    def _iniciar(self, comando, saida=None, **opcoes):
        with open(saida or os.devnull, "ab") as destino:
            processo = subprocess.Popen(comando, stdin=subprocess.DEVNULL, stdout=destino, stderr=destino,
                                        env=opcoes.pop("env", self.ambiente), **opcoes)
        self._processos.append(processo)
        return processo

    def _preparar(self):
        self._preparar_rede()
        self._preparar_casa()
        self._preparar_locale()
        self._iniciar_tela()
        self._iniciar_barramento_acessivel()
        self._iniciar_servico()

    def _preparar_rede(self):
        mundo.preparar_rede(self.pasta)

    def _preparar_casa(self):
        casa = mundo.casa_privada(self.pasta)
        self.casa = casa["HOME"]
        voz_de_teste.preparar(self.pasta, self.casa)
        voz_de_teste.escrever(os.path.join(self.casa, ".local", "share", "orca", "orca-customizations.py"),
                              _CUSTOMIZACOES)
        self.ambiente = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            **casa,
            "DBUS_SESSION_BUS_ADDRESS": os.environ["DBUS_SESSION_BUS_ADDRESS"],
            "GSETTINGS_BACKEND": "memory",
            "TMPDIR": self.pasta,
        }

    def _preparar_locale(self):
        locais = self._caminho("locale")
        os.makedirs(locais)
        subprocess.run(["localedef", "-i", "pt_BR", "-f", "UTF-8", os.path.join(locais, LOCALE)],
                       check=True, timeout=120, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.ambiente.update(LOCPATH=locais, LANG=LOCALE, LC_ALL=LOCALE, LANGUAGE="pt_BR:pt")

    def _iniciar_tela(self):
        def ambiente(display):
            self.ambiente["DISPLAY"] = display
            return self.ambiente

        self.display = mundo.iniciar_tela(self._processos, ambiente)

    def _iniciar_barramento_acessivel(self):
        mundo.iniciar_barramento_acessivel(self._processos, self.ambiente)

    def _iniciar_servico(self, *opcoes):
        corpo = self._caminho("resposta.json")
        with open(corpo, "wb") as saida:
            saida.write(self._corpo.encode("utf-8"))
        self.pedidos = self._caminho("pedidos.txt")
        self._servico_ativo = mundo.iniciar_servico(self._servico, self.pedidos, "--corpo-arquivo", corpo, *opcoes)
        self._processos.append(self._servico_ativo)

    def trocar_servico(self, *opcoes):
        """O serviço falso de novo, respondendo daqui em diante com `opcoes`."""
        self._servico_ativo.terminate()
        self._servico_ativo.wait(timeout=10)
        self._iniciar_servico(*opcoes)

    # O Orca e o programa.

    def iniciar_orca(self, limite=60):
        """Inicia o Orca e retorna quando ele está escutando (o início dele foi
        falado)."""
        self.orca = self._iniciar(["orca", f"--debug-file={self.log_orca}"], saida=self._caminho("orca-saida.txt"))

        def pronta():
            if self.orca.poll() is not None:
                saida = _ler(self._caminho("orca-saida.txt"))
                if "Another screen reader" in saida or "Outro processo de leitor de tela" in saida:
                    raise Falha("o Orca não começa enquanto outro Orca deste usuário roda na mesma sessão")
                raise Falha(f"o Orca terminou ({self.orca.returncode}): {saida}")
            return self.ouvidas()

        esperar(pronta, limite, "o Orca anunciar que começou", intervalo=0.1)

    def iniciar_programa(self, limite=30):
        self.programa = self._iniciar([self._executavel], saida=self._caminho("programa-saida.txt"),
                                      cwd=self.pasta)
        self.janela = esperar_janela(self.programa, limite=limite)
        return self.janela

    def ouvidas(self):
        """Cada texto falado até o fim, em ordem."""
        return voz_de_teste.ouvidas(self.pasta)

    def frases_ouvidas(self, desde=0):
        """O que um usuário ouviu do texto de número `desde` em diante, em
        textos inteiros: o módulo de fala diz um texto frase a frase, cada
        frase depois da primeira começando com um espaço, e elas são juntadas
        de novo. O eco do Orca das teclas pressionadas ("tab ", "enter ";
        sempre terminando com um espaço) fica de fora: quanto dele se ouve
        depende de quão rápido as teclas se seguem."""
        frases = []
        for linha in self.ouvidas()[desde:]:
            if linha.endswith(" "):
                continue
            if linha.startswith(" ") and frases:
                frases[-1] += linha
            else:
                frases.append(linha)
        return frases

    def iniciadas(self):
        return voz_de_teste.iniciadas(self.pasta)

    def teclar(self, *teclas):
        subprocess.run(["xdotool", "key", "--clearmodifiers", *teclas], check=True, timeout=10, env=self.ambiente)

    def digitar(self, texto):
        subprocess.run(["xdotool", "type", "--delay", "30", texto], check=True, timeout=30, env=self.ambiente)

    def esperar_silencio(self, limite=30, calma=1.5):
        """Retorna quando a fala ficou calada por `calma` segundos: cada texto
        começado foi ouvido ou cortado."""
        def quieto():
            antes = (len(self.iniciadas()), len(self.ouvidas()))
            time.sleep(calma)
            depois = (len(self.iniciadas()), len(self.ouvidas()))
            return antes == depois and not voz_de_teste.falando()
        esperar(quieto, limite, "a fala terminar", intervalo=0)
