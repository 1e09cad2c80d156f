#!/usr/bin/python3
"""Servidores que um desktop hostil ou quebrado dá a um programa, cada um
rodando num processo próprio que escreve "pronto" quando começa a escutar:

    servidores_hostis.py barramento MODO SOQUETE [--destino ENDERECO] [--registro ARQUIVO]
        Um barramento de sessão no soquete Unix SOQUETE. MODO "mudo" aceita e
        nunca escreve; "sem-hello" completa a autenticação e nunca responde
        (nem ao Hello); "repassar" passa cada byte ao barramento de verdade em
        ENDERECO e acrescenta uma linha a ARQUIVO para cada conexão.
    servidores_hostis.py acessibilidade
        No barramento de sessão de DBUS_SESSION_BUS_ADDRESS: é o dono de
        org.a11y.Bus e nunca responde a uma pergunta sobre as propriedades
        org.a11y.Status dele.
    servidores_hostis.py fala MODO SOQUETE --registro ARQUIVO [--conexoes ARQUIVO]
        Um speech-dispatcher em SOQUETE que acrescenta a ARQUIVO cada texto
        que põe na fila (uma string JSON por linha) e, com --conexoes, uma
        linha ao outro ARQUIVO para cada conexão que aceita. MODO "normal"
        responde a tudo; "mudo" lê e nunca responde; "sem-confirmar" responde
        a cada comando, mas nunca ao fim de um texto; "para-de-ler" para de ler
        no meio de um texto. SIGUSR1 faz qualquer um deles responder dali em
        diante, primeiro tudo o que segurou, em ordem. Um servidor parado com
        SIGSTOP é um que, de repente, não lê nem responde.
"""

import argparse
import json
import os
import signal
import socket
import sys
import threading


def _ouvir(caminho):
    if os.path.exists(caminho):
        os.unlink(caminho)
    ouvinte = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    ouvinte.bind(caminho)
    ouvinte.listen(64)
    return ouvinte


def _pronto():
    print("pronto", flush=True)


def _aceitar_sempre(ouvinte, servir):
    while True:
        conexao, _ = ouvinte.accept()
        threading.Thread(target=servir, args=(conexao,), daemon=True).start()


def _endereco_unix(endereco):
    """O soquete de um endereço D-Bus "unix:path=..." ou "unix:abstract=..."."""
    for parte in endereco.split(";")[0].split(":", 1)[1].split(","):
        chave, _, valor = parte.partition("=")
        if chave == "path":
            return valor
        if chave == "abstract":
            return "\0" + valor
    raise SystemExit(f"endereço sem soquete Unix: {endereco}")


# ---------------------------------------------------------------------------
# Barramento de sessão

def barramento(modo, caminho, destino, registro):
    ouvinte = _ouvir(caminho)
    guardadas = []  # o que nunca é respondido fica aberto

    def mudo(conexao):
        guardadas.append(conexao)

    def sem_hello(conexao):
        guardadas.append(conexao)
        dados = b""
        while True:
            pedaco = conexao.recv(4096)
            if not pedaco:
                return
            dados += pedaco
            while b"\r\n" in dados:
                linha, dados = dados.split(b"\r\n", 1)
                linha = linha.lstrip(b"\0")
                partes = linha.split()
                if partes == [b"AUTH"]:
                    conexao.sendall(b"REJECTED EXTERNAL\r\n")
                elif partes[:2] == [b"AUTH", b"EXTERNAL"] and len(partes) == 2:
                    conexao.sendall(b"DATA\r\n")
                elif partes[:1] in ([b"AUTH"], [b"DATA"]):
                    conexao.sendall(b"OK 0123456789abcdef0123456789abcdef\r\n")
                elif linha.startswith(b"NEGOTIATE_UNIX_FD"):
                    conexao.sendall(b"AGREE_UNIX_FD\r\n")
                elif linha.startswith(b"BEGIN"):
                    while conexao.recv(4096):
                        pass
                    return

    def repassar(conexao):
        with open(registro, "a") as saida:
            saida.write("conexão\n")
        real = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        real.connect(_endereco_unix(destino))

        def copiar(de, para):
            try:
                while True:
                    pedaco = de.recv(65536)
                    if not pedaco:
                        break
                    para.sendall(pedaco)
            except OSError:
                pass
            for lado in (de, para):
                try:
                    lado.shutdown(socket.SHUT_RDWR)
                except OSError:
                    pass

        threading.Thread(target=copiar, args=(real, conexao), daemon=True).start()
        copiar(conexao, real)

    servir = {"mudo": mudo, "sem-hello": sem_hello, "repassar": repassar}[modo]
    _pronto()
    _aceitar_sempre(ouvinte, servir)


# ---------------------------------------------------------------------------
# Dono do barramento de acessibilidade que nunca responde

_STATUS = """<node><interface name="org.a11y.Status">
  <property name="IsEnabled" type="b" access="readwrite"/>
  <property name="ScreenReaderEnabled" type="b" access="readwrite"/>
</interface></node>"""


def acessibilidade():
    from gi.repository import Gio, GLib

    conexao = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    guardadas = []

    def chamada(_conexao, _remetente, _objeto, _interface, _metodo, _parametros, pedido):
        # As perguntas sobre propriedades chegam aqui (não há tratadores de
        # propriedades): guardadas, nunca respondidas.
        guardadas.append(pedido)

    informacao = Gio.DBusNodeInfo.new_for_xml(_STATUS).interfaces[0]
    conexao.register_object("/org/a11y/bus", informacao, chamada, None, None)
    resposta = conexao.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                 "RequestName", GLib.Variant("(su)", ("org.a11y.Bus", 4)), None,
                                 Gio.DBusCallFlags.NONE, 5000, None)
    if resposta.unpack()[0] != 1:
        raise SystemExit("org.a11y.Bus já tem dono")
    _pronto()
    GLib.MainLoop().run()


# ---------------------------------------------------------------------------
# Servidor de fala

class _Fala:
    def __init__(self, modo, registro):
        self.modo = modo
        self.registro = registro
        self.liberado = threading.Event()
        self.trava = threading.Lock()
        self.mensagem = 0

    def gravar(self, texto):
        with self.trava:
            with open(self.registro, "a", encoding="utf-8") as saida:
                saida.write(json.dumps(texto, ensure_ascii=False) + "\n")
            self.mensagem += 1
            return self.mensagem

    def servir(self, conexao):
        pendentes = []  # respostas seguradas, em ordem

        def responder(resposta, e_fim_de_texto):
            segurar = not self.liberado.is_set() and (
                self.modo == "mudo" or (self.modo == "sem-confirmar" and e_fim_de_texto))
            if segurar:
                pendentes.append(resposta)
                return
            while pendentes:
                conexao.sendall(pendentes.pop(0))
            conexao.sendall(resposta)

        def soltar():
            while pendentes:
                conexao.sendall(pendentes.pop(0))

        dados = b""
        texto = None  # as linhas de um texto que está chegando
        vigia = threading.Thread(target=lambda: (self.liberado.wait(), soltar_seguro()), daemon=True)
        envio = threading.Lock()

        def soltar_seguro():
            with envio:
                try:
                    soltar()
                except OSError:
                    pass

        vigia.start()

        def parado():
            return texto is not None and self.modo == "para-de-ler" and not self.liberado.is_set()

        try:
            while True:
                while b"\r\n" in dados and not parado():
                    linha, dados = dados.split(b"\r\n", 1)
                    with envio:
                        if texto is not None:
                            if linha == b".":
                                numero = self.gravar(b"\n".join(texto).decode("utf-8", "replace"))
                                texto = None
                                responder(f"225-{numero}\r\n225 OK MESSAGE QUEUED\r\n".encode(), True)
                            else:
                                texto.append(linha[1:] if linha.startswith(b"..") else linha)
                        elif linha.upper() == b"SPEAK":
                            texto = []
                            responder(b"230 OK RECEIVING DATA\r\n", False)
                        elif linha.upper() == b"QUIT":
                            responder(b"231 HAPPY HACKING\r\n", False)
                        else:
                            responder(b"200 OK\r\n", False)
                if parado():
                    # No meio de um texto: nada mais é lido até ele ser solto.
                    self.liberado.wait()
                    continue
                pedaco = conexao.recv(65536)
                if not pedaco:
                    return
                dados += pedaco
        except OSError:
            return


def fala(modo, caminho, registro, conexoes):
    servidor = _Fala(modo, registro)
    signal.signal(signal.SIGUSR1, lambda *_: servidor.liberado.set())
    ouvinte = _ouvir(caminho)

    def servir(conexao):
        if conexoes:
            with open(conexoes, "a") as saida:
                saida.write("conexão\n")
        servidor.servir(conexao)

    _pronto()
    _aceitar_sempre(ouvinte, servir)


def main():
    argumentos = argparse.ArgumentParser()
    argumentos.add_argument("tipo", choices=["barramento", "acessibilidade", "fala"])
    argumentos.add_argument("modo", nargs="?")
    argumentos.add_argument("soquete", nargs="?")
    argumentos.add_argument("--destino")
    argumentos.add_argument("--registro")
    argumentos.add_argument("--conexoes")
    opcoes = argumentos.parse_args()
    if opcoes.tipo == "barramento":
        barramento(opcoes.modo, opcoes.soquete, opcoes.destino, opcoes.registro)
    elif opcoes.tipo == "acessibilidade":
        acessibilidade()
    else:
        fala(opcoes.modo, opcoes.soquete, opcoes.registro, opcoes.conexoes)


if __name__ == "__main__":
    sys.exit(main())
