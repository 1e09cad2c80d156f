#!/usr/bin/python3
"""A fala pelo speech-dispatcher, como o programa a dá quando não há
biblioteca de leitor de telas ao lado dele:

    teste_fala_sistema.py --sonda EXE

Contra o servidor de verdade, com uma voz que leva tempo (voz_de_teste.py),
em namespaces privados e numa sessão D-Bus com um barramento de
acessibilidade só deles. Calada, sem iniciar servidor nenhum, enquanto nenhum
leitor de telas roda; ouvida enquanto um roda, sabido por um processo deste
usuário com o nome do Orca ou pela bandeira ScreenReaderEnabled do
barramento de acessibilidade, e calada de novo quando ele para; o texto do
programa e a mensagem do próprio leitor de telas ouvidos inteiros, seja qual
for o primeiro; ouvida de novo depois que o servidor foi reiniciado; e tudo
isso por uma só conexão ao barramento de sessão.
"""

import argparse
import os
import shutil
import signal
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import sessao_orca  # noqa: E402
import voz_de_teste  # noqa: E402
from bancada import mundo  # noqa: E402
from bancada.casos import executar, rodar_casos  # noqa: E402
from bancada.comum import Falha, encerrar_processos, esperar, ler_linha  # noqa: E402

# Longos o bastante para ainda estarem sendo falados quando o outro lado fala.
LONGO_PROGRAMA = ("Consulta concluída, IP 200.160.2.3, país Brasil, região ou estado São Paulo, "
                  "cidade São José dos Campos, provedor Núcleo de Informação e Coordenação")
LONGO_LEITOR = "Lumiral Acessível quadro, Endereço IP: texto, Exemplo: 8.8.8.8, IP consultado: apenas leitura texto"
ANUNCIO_LEITOR = "IP consultado: apenas leitura texto, 200.160.2.3"
TEXTO_PROGRAMA = "Consultando IP, aguarde"
PRONTO_LEITOR = "Leitor de tela ativado"


def _ler_nome(caminho):
    """O nome de um processo em /proc/PID/comm, ou "" quando ele não existe."""
    try:
        with open(caminho, encoding="utf-8", errors="replace") as entrada:
            return entrada.read().rstrip("\n")
    except OSError:
        return ""


class BancadaFala:
    def __init__(self, sonda):
        self.pasta = tempfile.mkdtemp(prefix="lumiral-fala-sistema-")
        casa = mundo.casa_privada(self.pasta)
        voz_de_teste.preparar(self.pasta, casa["HOME"])
        # Este processo é o substituto do leitor de telas: o seu próprio
        # cliente do servidor usa o mesmo ambiente.
        os.environ.update(casa, LANG="C.UTF-8")
        self.soquete = os.path.join(casa["XDG_RUNTIME_DIR"], "speech-dispatcher", "speechd.sock")
        self._processos = []
        mundo.iniciar_barramento_acessivel(self._processos, dict(os.environ))
        self._leitor = None
        self._orca = os.path.join(self.pasta, "bin", "orca")
        os.makedirs(os.path.dirname(self._orca))
        shutil.copy2(shutil.which("sleep"), self._orca)
        # A sonda chega ao barramento de sessão por um repasse que conta as
        # conexões dela.
        self.conexoes = os.path.join(self.pasta, "conexoes.txt")
        rele = os.path.join(casa["XDG_RUNTIME_DIR"], "barramento.sock")
        self._rele = self._iniciar([sys.executable, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                                 "servidores_hostis.py"),
                                    "barramento", "repassar", rele, "--destino", os.environ["DBUS_SESSION_BUS_ADDRESS"],
                                    "--registro", self.conexoes], stdout=subprocess.PIPE)
        if ler_linha(self._rele.stdout, 20, "o repasse do barramento") != "pronto":
            raise Falha("o repasse do barramento não começou")
        self.sonda = self._iniciar([sonda], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                   env=dict(os.environ, DBUS_SESSION_BUS_ADDRESS=f"unix:path={rele}"))
        self.cliente = None

    def _iniciar(self, comando, **opcoes):
        opcoes.setdefault("stdout", subprocess.DEVNULL)
        processo = subprocess.Popen(comando, stderr=subprocess.DEVNULL, **opcoes)
        self._processos.append(processo)
        return processo

    def _dbus(self, *argumentos):
        return subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                               *argumentos], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                              timeout=10).returncode == 0

    def bandeira(self, ligada):
        """A bandeira do barramento de acessibilidade, como um leitor de telas que a usa a liga."""
        if not self._dbus("org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status",
                          "string:ScreenReaderEnabled", f"variant:boolean:{'true' if ligada else 'false'}"):
            raise Falha("o barramento de acessibilidade recusou a bandeira ScreenReaderEnabled")

    def leitor(self, rodando):
        """Um processo deste usuário com o nome do Orca, ou nenhum. Volta
        quando o programa já pode achar o processo novo: o Popen volta assim
        que o exec do filho fechou os descritores dele, e o nome novo só
        aparece em /proc um instante depois; até lá, é o deste script, e numa
        máquina ocupada o texto seguinte do programa chegava a procurar nesse
        intervalo."""
        if rodando and not self._leitor:
            self._leitor = self._iniciar([self._orca, "600"])
            nome = os.path.join("/proc", str(self._leitor.pid), "comm")
            esperar(lambda: _ler_nome(nome) == os.path.basename(self._orca), 10,
                    "o substituto do leitor de tela aparecer com o nome do Orca")
        elif not rodando and self._leitor:
            self._leitor.kill()
            self._leitor.wait()
            self._leitor = None

    def falar(self, texto):
        """O programa fala; retorna quando a chamada dele retornou."""
        self.sonda.stdin.write((texto + "\n").encode("utf-8"))
        self.sonda.stdin.flush()
        resposta = ler_linha(self.sonda.stdout, 30, f"a sonda falar {texto!r}")
        if resposta != "falado":
            raise Falha(f"a sonda respondeu {resposta!r}")

    def esperar_fila(self):
        """Retorna quando cada texto entregue ao programa até agora foi falado
        ou deixado de lado: o programa fala numa linha de execução própria e
        pergunta se um leitor de telas roda quando chega a vez de cada
        texto."""
        self.sonda.stdin.write(b"<esperar>\n")
        self.sonda.stdin.flush()
        resposta = ler_linha(self.sonda.stdout, 40, "a fala do programa ficar em dia")
        if resposta != "em dia":
            raise Falha(f"a fala do programa não ficou em dia: {resposta!r}")

    def conexoes_ao_barramento(self):
        try:
            with open(self.conexoes) as entrada:
                return len(entrada.readlines())
        except FileNotFoundError:
            return 0

    def leitor_fala(self, texto):
        """O leitor de telas fala como o Orca: com a prioridade "message",
        depois de cancelar o que tinha dito antes."""
        if self.cliente is None:
            import speechd
            self.cliente = speechd.SSIPClient("leitor-falso")
            self.cliente.set_priority(speechd.Priority.MESSAGE)
            self.cliente.set_language("pt-BR")
        self.cliente.cancel()
        self.cliente.speak(texto)

    def servidor_pronto(self):
        """Como o Orca faz ao começar: as primeiras palavras do próprio leitor
        de telas, que também iniciam o servidor quando nenhum roda. Um
        servidor recém-iniciado pode perder o seu primeiro texto numa máquina
        ocupada; as palavras são ditas de novo até uma ser ouvida."""
        for _ in range(3):
            antes = len(self.ouvidas())
            self.leitor_fala(PRONTO_LEITOR)
            try:
                esperar(lambda: len(self.ouvidas()) > antes and not voz_de_teste.falando(), 20,
                        "o leitor de tela falar")
                return
            except Falha:
                pass
        raise Falha("o servidor de fala não disse nada do leitor de tela")

    def servidor(self):
        """O número do processo do servidor, ou None."""
        # O kernel guarda 15 caracteres do nome de um processo.
        codigo = subprocess.run(["pgrep", "-x", "speech-dispatcher"[:15]], stdout=subprocess.PIPE, text=True)
        return int(codigo.stdout.split()[0]) if codigo.returncode == 0 else None

    def ouvidas(self):
        return voz_de_teste.ouvidas(self.pasta)

    def esperar_comecar(self, texto):
        esperar(lambda: texto in voz_de_teste.iniciadas(self.pasta), 30, f"começar a falar {texto!r}")

    def esperar_ouvir(self, quantas):
        esperar(lambda: len(self.ouvidas()) >= quantas and not voz_de_teste.falando(), 60,
                f"{quantas} textos ouvidos (ouvidos: {self.ouvidas()})", intervalo=0.1)
        return self.ouvidas()

    def encerrar(self):
        if self.cliente is not None:
            self.cliente.close()
        encerrar_processos(self._processos)
        servidor = self.servidor()
        if servidor:
            os.kill(servidor, signal.SIGKILL)
        shutil.rmtree(self.pasta, ignore_errors=True)


def casos(banca):
    """Cada caso: nome, o que o prepara, o que ele faz e os textos ouvidos até
    o fim dali em diante. Um caso que prova silêncio termina com algo que deve
    ser ouvido, para que nada seja esperado pelo relógio."""

    def sem_leitor():
        banca.falar("Ninguém deve ouvir isto")
        banca.esperar_fila()
        # Sem servidor, nada pode ter ficado na fila para ser dito depois.
        if banca.servidor() or os.path.exists(banca.soquete):
            raise Falha("sem leitor de tela, a fala pôs o servidor de fala para rodar")

    def leitor_comeca():
        banca.leitor(True)
        banca.servidor_pronto()

    def com_leitor():
        banca.falar("São Paulo, Não disponível, Região")

    def leitor_parou():
        banca.leitor(False)
        banca.falar("Calado outra vez")
        banca.esperar_fila()
        banca.leitor(True)
        banca.falar("Ouvido outra vez")

    def programa_durante_leitor():
        banca.leitor_fala(LONGO_LEITOR)
        banca.esperar_comecar(LONGO_LEITOR)
        banca.falar(TEXTO_PROGRAMA)

    def leitor_durante_programa():
        banca.falar(LONGO_PROGRAMA)
        banca.esperar_comecar(LONGO_PROGRAMA)
        banca.leitor_fala(ANUNCIO_LEITOR)

    def servidor_reiniciado():
        # A conexão do programa é com um servidor que já não existe.
        banca.cliente.close()
        banca.cliente = None
        servidor = banca.servidor()
        os.kill(servidor, signal.SIGKILL)
        esperar(lambda: banca.servidor() != servidor, 10, "o servidor de fala terminar")
        banca.servidor_pronto()

    def depois_do_reinicio():
        banca.falar("Depois do reinício")

    def pela_bandeira():
        banca.leitor(False)
        for ligada, texto in ((True, "Pela bandeira"), (False, "Sem a bandeira"), (True, "Bandeira de novo")):
            banca.bandeira(ligada)
            banca.falar(texto)
            banca.esperar_fila()
        banca.bandeira(False)

    def uma_conexao():
        # Cada texto desde o início perguntou ao barramento quando nenhum
        # processo de leitor de telas rodava: a mesma conexão todas as vezes.
        conexoes = banca.conexoes_ao_barramento()
        if conexoes != 1:
            raise Falha(f"{conexoes} conexões ao barramento de sessão; esperada 1, para a vida toda do programa")

    def nada():
        pass

    return [
        ("sem leitor de tela, nada, nem o servidor de fala", nada, sem_leitor, []),
        ("com o leitor de tela, o texto inteiro", leitor_comeca, com_leitor, ["São Paulo, Não disponível, Região"]),
        ("o leitor parou e voltou", nada, leitor_parou, ["Ouvido outra vez"]),
        ("o programa fala enquanto o leitor fala", nada, programa_durante_leitor, [LONGO_LEITOR, TEXTO_PROGRAMA]),
        ("o leitor fala enquanto o programa fala", nada, leitor_durante_programa, [LONGO_PROGRAMA, ANUNCIO_LEITOR]),
        ("o servidor de fala reiniciado", servidor_reiniciado, depois_do_reinicio, ["Depois do reinício"]),
        ("a bandeira ScreenReaderEnabled", nada, pela_bandeira, ["Pela bandeira", "Bandeira de novo"]),
        ("uma só conexão ao barramento de sessão", nada, uma_conexao, []),
    ]


def main():
    argumentos = argparse.ArgumentParser()
    argumentos.add_argument("--sonda", required=True)
    opcoes = argumentos.parse_args()
    sessao_orca.entrar_na_sessao()

    banca = BancadaFala(opcoes.sonda)
    def conferir(preparo, acao, esperado):
        preparo()
        antes = len(banca.ouvidas())
        acao()
        ouvido = banca.esperar_ouvir(antes + len(esperado))[antes:]
        if ouvido != esperado:
            raise Falha(f"esperado: {esperado!r}\n  ouvido:   {ouvido!r}")

    try:
        reprovados = None
        try:
            rodar_casos((nome, lambda p=preparo, a=acao, e=esperado: conferir(p, a, e))
                        for nome, preparo, acao, esperado in casos(banca))
        except Falha as falha:
            reprovados = falha
        # O fim do programa não espera por nada, nem pela linha de execução
        # da fala; um relatório de sanitizador apareceria no status dele.
        banca.sonda.stdin.close()
        codigo = banca.sonda.wait(timeout=20)
        if codigo != 0:
            raise Falha(f"a sonda terminou com {codigo}" + (f"; {reprovados}" if reprovados else ""))
        if reprovados:
            raise reprovados
    finally:
        banca.encerrar()
    print(f"fala do sistema: {len(casos(banca))} casos conferidos")


if __name__ == "__main__":
    executar(main)
