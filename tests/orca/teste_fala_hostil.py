#!/usr/bin/python3
"""A janela nunca espera pelos barramentos ou pelo servidor de fala do desktop:

    teste_fala_hostil.py --lumiral EXE --ping PING --sonda SONDA --speechd-lenta LIB

O programa de verdade (sem nada ao lado dele, e por isso falando pelo
speech-dispatcher enquanto um leitor de telas roda) no X com o openbox, em
namespaces privados com uma sessão D-Bus, um barramento de acessibilidade
com a bandeira ScreenReaderEnabled ligada e o servidor hostil de cada caso,
de servidores_hostis.py. Faça o servidor o que fizer, a janela aparece e
responde a _NET_WM_PING depois das teclas que a fazem falar; um servidor que
enfim responde ouve textos enviados, em ordem, e o mais novo por último; uma janela fechada enquanto o servidor está calado termina o
processo. Um servidor que para (SIGSTOP) durante uma consulta e várias teclas
Alt+L ouve, quando volta, o texto mais novo, não o que se acumulou; depois de
um servidor que aceita e nunca responde, a fala volta com o servidor que o
substitui. A libspeechd (LIB, uma substituta de construtor lento) é carregada
antes de a janela existir, nunca enquanto ela vive. A mesma fala, pela sonda SONDA,
contra um servidor que para de ler no meio de um texto longo, e um que fica
calado enquanto chegam muito mais textos do que podem esperar (ficam os mais
novos). Os limites de tempo aqui só separam um programa travado de um que
funciona; a rapidez da resposta é medida por bench/.
"""

import argparse
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

_AQUI = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, _AQUI)
import sessao_orca  # noqa: E402
from bancada import mundo  # noqa: E402
from bancada.casos import conferir, executar, rodar_casos  # noqa: E402
from bancada.comum import Falha, encerrar_processos, esperar, ler_linha, ler_linhas, parar, rodar  # noqa: E402
from bancada.programa import esperar_janela, janela_com_titulo  # noqa: E402
sys.path.insert(0, os.path.join(_AQUI, ".."))
from textos_esperados import LIMPOS, SAUDACAO, TITULO_ERRO  # noqa: E402

# Cada Alt+L é mais um texto falado.
TECLAS_FALADAS = 3
PROCESSOS_DO_USUARIO = 3000
# Mais textos do que o programa guarda à espera de um servidor calado.
TEXTOS_DEMAIS = 300
# Quanto se espera por um programa travado antes de o caso falhar: muito além
# do que uma construção com sanitizadores precisa numa máquina ocupada (a
# verificação de vazamentos no fim leva segundos), muito aquém de "para
# sempre".
LIMITE_JANELA = 60
LIMITE_PING_MS = 10000
LIMITE_FIM = 30
# A falha em si: quanto um servidor parado fica sem ler nem responder, bem
# mais do que os poucos segundos depois dos quais um texto à espera já não
# diz o que a janela mostra.
PARADA = 15
TECLAS_NA_PARADA = 10
# Conexões que o programa abre a um servidor que nunca responde antes de parar
# de tentar aquele servidor.
CONEXOES_DEIXADAS = 3
# A falha: quanto leva o construtor da libspeechd substituta.
CARGA_LENTA_MS = 2000


class BancadaHostil:
    def __init__(self, opcoes):
        self.opcoes = opcoes
        self.pasta = tempfile.mkdtemp(prefix="lumiral-fala-hostil-")
        self._processos = []
        self.casos = 0
        self.ambiente = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            **mundo.casa_privada(self.pasta),
            "DBUS_SESSION_BUS_ADDRESS": os.environ["DBUS_SESSION_BUS_ADDRESS"],
            "GSETTINGS_BACKEND": "memory",
            "LANG": "C.UTF-8",
            "TMPDIR": self.pasta,
        }
        for chave in ("ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS", "TSAN_OPTIONS"):
            if chave in os.environ:
                self.ambiente[chave] = os.environ[chave]

        def com_tela(display):
            self.ambiente["DISPLAY"] = display
            return self.ambiente

        mundo.iniciar_tela(self._processos, com_tela)
        self.endereco_a11y = mundo.iniciar_barramento_acessivel(self._processos, self.ambiente)
        # Um leitor de telas roda: dito pela bandeira, não por um processo que
        # os outros testes da máquina pudessem ver.
        self._dbus_send("org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status",
                        "string:ScreenReaderEnabled", "variant:boolean:true")

    def _iniciar(self, comando, **opcoes):
        opcoes.setdefault("stdout", subprocess.DEVNULL)
        opcoes.setdefault("stderr", subprocess.DEVNULL)
        opcoes.setdefault("stdin", subprocess.DEVNULL)
        processo = subprocess.Popen(comando, env=opcoes.pop("env", self.ambiente),
                                    **opcoes)
        self._processos.append(processo)
        return processo

    def _dbus_send(self, *argumentos):
        saida = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                                *argumentos], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                               timeout=10, env=self.ambiente)
        if saida.returncode != 0:
            raise Falha(f"dbus-send {argumentos[0]} falhou")
        return saida.stdout

    def caminho(self, *nomes):
        return os.path.join(self.pasta, *nomes)

    def servidor(self, *argumentos, ambiente=None):
        """Um servidor hostil de servidores_hostis.py, depois que ele escuta."""
        processo = self._iniciar([sys.executable, os.path.join(_AQUI, "servidores_hostis.py"), *argumentos],
                                 stdout=subprocess.PIPE, env=dict(self.ambiente, **(ambiente or {})))
        if ler_linha(processo.stdout, 20, f"o servidor {argumentos[0]} {argumentos[1:2]}") != "pronto":
            raise Falha(f"o servidor {argumentos} não ficou pronto")
        return processo

    def dbus_privado(self):
        """Outro barramento de sessão, onde um caso põe um servidor só seu."""
        return mundo.iniciar_sessao_dbus(self._processos, self.ambiente)

    def muitos_processos(self, quantos):
        """`quantos` processos dormindo deste usuário, num grupo só deles."""
        grupo = self._iniciar(["sh", "-c", f"i=0; while [ $i -lt {quantos} ]; do sleep 600 & i=$((i+1)); done; "
                                           "echo pronto; wait"], stdout=subprocess.PIPE, start_new_session=True)
        if ler_linha(grupo.stdout, 60, f"{quantos} processos") != "pronto":
            raise Falha("os processos não começaram")
        return grupo

    def parar_grupo(self, grupo):
        try:
            os.killpg(grupo.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        grupo.wait()

    def programa(self, ambiente_extra):
        ambiente = dict(self.ambiente, AT_SPI_BUS_ADDRESS=self.endereco_a11y, **ambiente_extra)
        processo = self._iniciar([self.opcoes.lumiral], env=ambiente, cwd=self.pasta,
                                 stderr=open(self.caminho("programa-erros.txt"), "ab"))
        return processo, esperar_janela(processo, limite=LIMITE_JANELA, ambiente=self.ambiente)

    def ativar(self, janela):
        """Dá o teclado à janela pelo gerenciador de janelas, pedindo de novo
        até ela ser a ativa (um pedido feito enquanto o gerenciador ainda
        cuida da janela que acabou de fechar pode se perder)."""
        def ativa():
            subprocess.run(["xdotool", "windowactivate", janela], timeout=10, env=self.ambiente,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            return rodar("xdotool", "getactivewindow", ambiente=self.ambiente)[1].strip() == janela

        esperar(ativa, 20, f"a janela {janela} ativa", intervalo=0.2)

    def teclar(self, janela, *teclas):
        self.ativar(janela)
        if teclas:
            subprocess.run(["xdotool", "key", "--clearmodifiers", "--delay", "150", *teclas], check=True, timeout=30, env=self.ambiente)

    def consultar_com_falha(self, processo, janela):
        """Uma consulta sem rede (o namespace não tem nenhuma): o endereço e
        Enter, e a caixa de erro fechada com Enter."""
        self.ativar(janela)
        subprocess.run(["xdotool", "type", "--delay", "30", "8.8.8.8"], check=True, timeout=10, env=self.ambiente)
        self.teclar(janela, "Return")

        def caixa():
            return janela_com_titulo(processo.pid, TITULO_ERRO, self.ambiente)

        self.teclar(esperar(caixa, LIMITE_JANELA, "a caixa de erro"), "Return")
        esperar(lambda: not caixa(), LIMITE_JANELA, "a caixa de erro fechada")

    def ping(self, janela):
        saida = subprocess.run([self.opcoes.ping, janela, str(LIMITE_PING_MS)], stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE, text=True, timeout=LIMITE_PING_MS / 1000 + 10,
                               env=self.ambiente)
        if saida.stdout.strip() == "sem resposta":
            raise Falha(f"a janela não respondeu a _NET_WM_PING em {LIMITE_PING_MS} ms: o programa está parado")
        if saida.returncode != 0 or saida.stdout.strip() != "respondeu":
            raise Falha(f"o ping terminou com {saida.returncode}: {saida.stdout}{saida.stderr[-3000:]}")

    def fechar(self, processo, janela):
        subprocess.run(["wmctrl", "-i", "-c", janela], timeout=10, env=self.ambiente)
        try:
            esperar(lambda: processo.poll() is not None, LIMITE_FIM, "o fim do processo")
            codigo = processo.returncode
        except Falha:
            # As pilhas das linhas de execução, onde o gdb está instalado, dizem onde ele trava.
            pilhas = ""
            if shutil.which("gdb"):
                pilhas = subprocess.run(["gdb", "-p", str(processo.pid), "-batch", "-ex", "thread apply all bt"],
                                        stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True).stdout
            raise Falha(f"o processo não terminou {LIMITE_FIM} s depois de fechada a janela\n{pilhas}")
        if codigo != 0:
            erros = open(self.caminho("programa-erros.txt"), encoding="utf-8", errors="replace").read()
            raise Falha(f"o programa terminou com {codigo}: {erros[-3000:]}")

    def encerrar(self):
        encerrar_processos(self._processos)
        shutil.rmtree(self.pasta, ignore_errors=True)


def sem_repetidos(lista):
    """A lista com cada sequência do mesmo texto como um só."""
    return [texto for numero, texto in enumerate(lista) if numero == 0 or lista[numero - 1] != texto]


def conferir_mais_novo(recebidos, enviados):
    """O que um servidor ouve depois de ficar calado: textos enviados, na
    ordem, e o mais novo por último (um texto que o servidor recebeu e nunca
    confirmou pode chegar de novo)."""
    restantes = iter(sem_repetidos(enviados))
    if (not recebidos or recebidos[-1] != enviados[-1]
            or not all(texto in restantes for texto in sem_repetidos(recebidos))):
        raise Falha(f"o servidor de fala recebeu {recebidos}; enviados: {enviados}")


def textos(registro):
    try:
        with open(registro, encoding="utf-8") as entrada:
            return [json.loads(linha) for linha in entrada if linha.strip()]
    except FileNotFoundError:
        return []


# ---------------------------------------------------------------------------
# A janela

def caso_janela(banca, nome, barramento=None, acessibilidade_muda=False, processos=0, fala=None, fim="liberar"):
    """Um início do programa diante de uma situação hostil.

    barramento: o modo do substituto do barramento de sessão ("mudo",
        "sem-hello"), ou None para o de verdade.
    acessibilidade_muda: o barramento de sessão é outro de verdade, em que o
        org.a11y.Bus nunca responde.
    processos: processos dormindo deste usuário enquanto isso.
    fala: o modo do substituto do servidor de fala; None quando o caso é sobre
        o barramento (não há como saber de um leitor de telas: nada é falado).
    fim: "liberar" (o servidor enfim responde: cada texto ouvido em ordem) ou
        "fechar" (a janela é fechada com o servidor ainda calado).
    """
    ambiente = {}
    grupo = None
    servidores = []
    # Nomes curtos: o caminho de um soquete Unix tem espaço para 107 bytes.
    banca.casos += 1
    registro = banca.caminho(f"{banca.casos}.jsonl")
    try:
        if barramento:
            soquete = banca.caminho(f"{banca.casos}-barramento.sock")
            servidores.append(banca.servidor("barramento", barramento, soquete))
            ambiente["DBUS_SESSION_BUS_ADDRESS"] = f"unix:path={soquete}"
        if acessibilidade_muda:
            endereco = banca.dbus_privado()
            servidores.append(banca.servidor("acessibilidade", ambiente={"DBUS_SESSION_BUS_ADDRESS": endereco}))
            ambiente["DBUS_SESSION_BUS_ADDRESS"] = endereco
        if fala:
            soquete = banca.caminho(f"{banca.casos}-fala.sock")
            servidores.append(banca.servidor("fala", fala, soquete, "--registro", registro))
            ambiente["SPEECHD_ADDRESS"] = f"unix_socket:{soquete}"
        if processos:
            grupo = banca.muitos_processos(processos)

        programa, janela = banca.programa(ambiente)
        banca.teclar(janela, *["alt+l"] * TECLAS_FALADAS)
        banca.ping(janela)
        if fala and fim == "liberar":
            servidores[-1].send_signal(signal.SIGUSR1)
            enviados = [SAUDACAO] + [LIMPOS] * TECLAS_FALADAS
            esperar(lambda: textos(registro)[-1:] == [LIMPOS], 30,
                    f"o texto mais novo chegar ao servidor de fala (chegaram: {textos(registro)})")
            conferir_mais_novo(textos(registro), enviados)
        banca.fechar(programa, janela)
    finally:
        if grupo:
            banca.parar_grupo(grupo)
        for servidor in servidores:
            parar(servidor)


CASOS_JANELA = [
    ("barramento de sessão que aceita e nunca escreve", dict(barramento="mudo")),
    ("barramento de sessão que autentica e não responde ao Hello", dict(barramento="sem-hello")),
    ("barramento de acessibilidade que nunca responde a ScreenReaderEnabled", dict(acessibilidade_muda=True)),
    (f"{PROCESSOS_DO_USUARIO} processos do usuário", dict(processos=PROCESSOS_DO_USUARIO, fala="normal")),
    ("servidor de fala que aceita e nunca responde", dict(fala="mudo")),
    ("servidor de fala que nunca confirma um texto", dict(fala="sem-confirmar")),
    ("servidor de fala mudo, janela fechada antes de ele responder", dict(fala="mudo", fim="fechar")),
]


# ---------------------------------------------------------------------------
# Só a fala, pela sonda

def falar_e_liberar(sonda, servidor, enviados):
    """A sonda fala cada texto enquanto o servidor de fala se segura (cada
    chamada deve retornar), depois o servidor é solto (SIGUSR1) e a fala da
    sonda deve ficar em dia."""
    for texto in enviados:
        sonda.stdin.write((texto + "\n").encode("utf-8"))
        sonda.stdin.flush()
        if ler_linha(sonda.stdout, 20, "a sonda falar") != "falado":
            raise Falha("a sonda não falou")
    servidor.send_signal(signal.SIGUSR1)
    sonda.stdin.write(b"<esperar>\n")
    sonda.stdin.flush()
    if ler_linha(sonda.stdout, 40, "a fala ficar em dia") != "em dia":
        raise Falha("a fala não ficou em dia depois que o servidor foi solto")


def caso_texto_longo(banca):
    """Um servidor que para de ler no meio de um texto longo: a chamada
    retorna, a seguinte também, e os dois chegam em ordem quando ele volta a
    ler."""
    registro = banca.caminho("texto-longo.jsonl")
    soquete = banca.caminho("texto-longo.sock")
    servidor = banca.servidor("fala", "para-de-ler", soquete, "--registro", registro)
    sonda = banca._iniciar([banca.opcoes.sonda], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                         env=dict(banca.ambiente, SPEECHD_ADDRESS=f"unix_socket:{soquete}"))
    # Muito mais do que cabe nos buffers de um soquete.
    longo = "Cidade: " + "São José dos Campos " * 60000
    depois = "Consulta concluída com sucesso."
    try:
        falar_e_liberar(sonda, servidor, (longo, depois))
        recebidos = textos(registro)
        if recebidos != [longo.strip(), depois] and recebidos != [longo, depois]:
            raise Falha(f"o servidor recebeu {len(recebidos)} textos: "
                        f"{[t[:40] + '…' + str(len(t)) for t in recebidos]}")
        # O fim dela não espera por nada (e um relatório de sanitizador
        # apareceria no status dela).
        sonda.stdin.close()
        try:
            esperar(lambda: sonda.poll() is not None, LIMITE_FIM, "o fim da sonda")
            codigo = sonda.returncode
        except Falha:
            raise Falha(f"a sonda não terminou {LIMITE_FIM} s depois do fim da entrada")
        if codigo != 0:
            raise Falha(f"a sonda terminou com {codigo}")
    finally:
        if not sonda.stdin.closed:
            sonda.stdin.close()
        parar(sonda)
        parar(servidor)


def caso_muitos_textos(banca):
    """Muito mais textos do que podem esperar enquanto o servidor nunca
    responde: a chamada retorna para cada um e, quando o servidor responde,
    ele ouve o que estava sendo dito, depois os mais novos, em ordem, entre
    eles o último."""
    registro = banca.caminho("muitos.jsonl")
    soquete = banca.caminho("muitos.sock")
    servidor = banca.servidor("fala", "mudo", soquete, "--registro", registro)
    sonda = banca._iniciar([banca.opcoes.sonda], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                         env=dict(banca.ambiente, SPEECHD_ADDRESS=f"unix_socket:{soquete}"))
    enviados = [f"Texto {numero}" for numero in range(1, TEXTOS_DEMAIS + 1)]
    try:
        falar_e_liberar(sonda, servidor, enviados)
        recebidos = textos(registro)
        numeros = [int(texto.split()[-1]) for texto in recebidos]
        # O primeiro tirado da fila pode ser qualquer um dos primeiros: a linha
        # de execução o tira assim que pode.
        novos = numeros[1:]
        if (not recebidos or numeros[-1] != TEXTOS_DEMAIS or numeros != sorted(set(numeros))
                or novos != list(range(novos[0], TEXTOS_DEMAIS + 1)) or len(numeros) >= TEXTOS_DEMAIS):
            raise Falha(f"o servidor recebeu {numeros}")
    finally:
        sonda.stdin.close()
        parar(sonda)
        parar(servidor)


def caso_parado(banca):
    """Um servidor que para (SIGSTOP) enquanto o usuário consulta e aperta
    Alt+L várias vezes, e volta (SIGCONT): ouve o texto mais novo, uma vez,
    não o que se acumulou; a janela responde o tempo todo."""
    banca.casos += 1
    registro = banca.caminho(f"{banca.casos}.jsonl")
    soquete = banca.caminho(f"{banca.casos}-fala.sock")
    servidor = banca.servidor("fala", "normal", soquete, "--registro", registro)
    programa = None
    try:
        programa, janela = banca.programa({"SPEECHD_ADDRESS": f"unix_socket:{soquete}"})
        esperar(lambda: textos(registro) == [SAUDACAO], LIMITE_JANELA, "a saudação no servidor de fala")
        servidor.send_signal(signal.SIGSTOP)
        banca.consultar_com_falha(programa, janela)
        banca.teclar(janela, *["alt+l"] * TECLAS_NA_PARADA)
        banca.ping(janela)
        time.sleep(PARADA)
        servidor.send_signal(signal.SIGCONT)
        esperar(lambda: len(textos(registro)) > 1, LIMITE_JANELA,
                "um texto chegar ao servidor de fala depois que ele voltou")
        # Mais um Alt+L, com o servidor respondendo: o que vier antes dele já
        # chegou quando ele chega.
        banca.teclar(janela, "alt+l")
        esperar(lambda: len(textos(registro)) > 2, LIMITE_JANELA, "o último Alt+L chegar ao servidor de fala")
        conferir(textos(registro), [SAUDACAO, LIMPOS, LIMPOS],
                 "o que o servidor de fala ouviu antes de parar, depois de voltar e do último Alt+L")
        banca.fechar(programa, janela)
    finally:
        # Um caso reprovado não deixa a sua janela para os seguintes.
        if programa:
            parar(programa)
        servidor.send_signal(signal.SIGCONT)
        parar(servidor)


def caso_servidor_volta(banca):
    """Um servidor que aceita e nunca responde: o programa o deixa e tenta de
    novo; quando outro servidor toma o lugar dele (e ele continua rodando,
    com as conexões que o programa deixou), a fala volta, com o texto mais
    novo. Devolve quanto a fala levou para voltar."""
    banca.casos += 1
    soquete = banca.caminho(f"{banca.casos}-fala.sock")
    conexoes = banca.caminho(f"{banca.casos}-conexoes.txt")
    mudo = banca.servidor("fala", "mudo", soquete, "--registro", banca.caminho(f"{banca.casos}-mudo.jsonl"),
                          "--conexoes", conexoes)
    registro = banca.caminho(f"{banca.casos}.jsonl")
    servidor = None
    programa = None
    try:
        programa, janela = banca.programa({"SPEECHD_ADDRESS": f"unix_socket:{soquete}"})
        esperar(lambda: len(ler_linhas(conexoes)) >= CONEXOES_DEIXADAS, LIMITE_JANELA,
                "o programa deixar as conexões que não respondem e tentar outras")
        banca.teclar(janela, *["alt+l"] * TECLAS_FALADAS)
        banca.ping(janela)
        # O novo toma o caminho do soquete; o mudo, como um servidor travado
        # que ninguém terminou, continua segurando as conexões que o programa
        # deixou.
        inicio = time.monotonic()
        servidor = banca.servidor("fala", "normal", soquete, "--registro", registro)
        esperar(lambda: textos(registro)[-1:] == [LIMPOS], LIMITE_JANELA,
                f"a fala voltar (chegaram: {textos(registro)})")
        volta = time.monotonic() - inicio
        # A saudação, a não ser que já tenha esperado demais quando chega a
        # vez dela, e um Alt+L pelos três.
        if textos(registro) not in ([LIMPOS], [SAUDACAO, LIMPOS]):
            raise Falha(f"o servidor novo recebeu {textos(registro)}")
        banca.fechar(programa, janela)
        return f"a fala voltou {volta:.1f} s depois de iniciado o servidor novo"
    finally:
        if programa:
            parar(programa)
        parar(mudo)
        if servidor:
            parar(servidor)


def caso_carga_lenta(banca):
    """Uma libspeechd de construtor lento: quando a janela aparece, a carga
    dela já terminou, e a janela responde."""
    banca.casos += 1
    cargas = banca.caminho(f"{banca.casos}-cargas.txt")
    programa = None
    try:
        programa, janela = banca.programa({"LD_LIBRARY_PATH": os.path.dirname(banca.opcoes.speechd_lenta),
                                           "LUMIRAL_TESTE_CARGA_ARQUIVO": cargas,
                                           "LUMIRAL_TESTE_CARGA_MS": str(CARGA_LENTA_MS)})
        carregada = ler_linhas(cargas)
        if carregada != ["carregada"]:
            raise Falha(f"quando a janela apareceu, a libspeechd não tinha sido carregada ({carregada})")
        banca.teclar(janela, *["alt+l"] * TECLAS_FALADAS)
        banca.ping(janela)
        banca.fechar(programa, janela)
    finally:
        if programa:
            parar(programa)


def main():
    argumentos = argparse.ArgumentParser()
    argumentos.add_argument("--lumiral", required=True)
    argumentos.add_argument("--ping", required=True)
    argumentos.add_argument("--sonda", required=True)
    argumentos.add_argument("--speechd-lenta", required=True)
    opcoes = argumentos.parse_args()
    for nome in ("lumiral", "ping", "sonda", "speechd_lenta"):
        setattr(opcoes, nome, os.path.abspath(getattr(opcoes, nome)))
    sessao_orca.entrar_na_sessao()

    banca = BancadaHostil(opcoes)
    casos = [(nome, lambda parametros=parametros, nome=nome: caso_janela(banca, nome, **parametros))
             for nome, parametros in CASOS_JANELA]
    casos.append(("servidor de fala que para de ler no meio de um texto longo", lambda: caso_texto_longo(banca)))
    casos.append(("servidor de fala mudo e textos demais à espera", lambda: caso_muitos_textos(banca)))
    casos.append((f"servidor de fala parado {PARADA} s durante uma consulta e {TECLAS_NA_PARADA} Alt+L",
                  lambda: caso_parado(banca)))
    casos.append(("servidor de fala que nunca responde, substituído por um que responde",
                  lambda: caso_servidor_volta(banca)))
    casos.append((f"libspeechd que leva {CARGA_LENTA_MS} ms para carregar", lambda: caso_carga_lenta(banca)))
    try:
        rodar_casos(casos)
    finally:
        banca.encerrar()


if __name__ == "__main__":
    executar(main)
