#!/usr/bin/python3
"""Servers that a hostile or broken desktop gives a program, each run as a
process of its own that prints "pronto" once it listens:

    servidores_hostis.py barramento MODO SOQUETE [--destino ENDERECO] [--registro ARQUIVO]
        A session bus at the Unix socket SOQUETE. MODO "mudo" accepts and never
        writes; "sem-hello" completes the authentication and never answers
        (not even Hello); "repassar" passes every byte to the real bus at
        ENDERECO and appends a line to ARQUIVO for each connection.
    servidores_hostis.py acessibilidade
        On the session bus of DBUS_SESSION_BUS_ADDRESS: owns org.a11y.Bus and
        never answers a question about its org.a11y.Status properties.
    servidores_hostis.py fala MODO SOQUETE --registro ARQUIVO
        A speech-dispatcher at SOQUETE that appends each text it queues to
        ARQUIVO (one JSON string per line). MODO "normal" answers all;
        "mudo" reads and never answers; "sem-confirmar" answers every command
        but never the end of a text; "para-de-ler" stops reading in the
        middle of a text. SIGUSR1 makes any of them answer from then on,
        everything held back first, in order.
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
    """The socket of a D-Bus address "unix:path=..." or "unix:abstract=..."."""
    for parte in endereco.split(";")[0].split(":", 1)[1].split(","):
        chave, _, valor = parte.partition("=")
        if chave == "path":
            return valor
        if chave == "abstract":
            return "\0" + valor
    raise SystemExit(f"endereço sem soquete Unix: {endereco}")


# ---------------------------------------------------------------------------
# Session bus

def barramento(modo, caminho, destino, registro):
    ouvinte = _ouvir(caminho)
    guardadas = []  # what is never answered stays open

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
# Accessibility bus owner that never answers

_STATUS = """<node><interface name="org.a11y.Status">
  <property name="IsEnabled" type="b" access="readwrite"/>
  <property name="ScreenReaderEnabled" type="b" access="readwrite"/>
</interface></node>"""


def acessibilidade():
    from gi.repository import Gio, GLib

    conexao = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    guardadas = []

    def chamada(_conexao, _remetente, _objeto, _interface, _metodo, _parametros, pedido):
        # Property questions reach here (no property handlers are given):
        # kept, never answered.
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
# Speech server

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
        pendentes = []  # answers held back, in order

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
        texto = None  # the lines of a text being received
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
                    # In the middle of a text: nothing more is read until released.
                    self.liberado.wait()
                    continue
                pedaco = conexao.recv(65536)
                if not pedaco:
                    return
                dados += pedaco
        except OSError:
            return


def fala(modo, caminho, registro):
    servidor = _Fala(modo, registro)
    signal.signal(signal.SIGUSR1, lambda *_: servidor.liberado.set())
    ouvinte = _ouvir(caminho)
    _pronto()
    _aceitar_sempre(ouvinte, servidor.servir)


def main():
    argumentos = argparse.ArgumentParser()
    argumentos.add_argument("tipo", choices=["barramento", "acessibilidade", "fala"])
    argumentos.add_argument("modo", nargs="?")
    argumentos.add_argument("soquete", nargs="?")
    argumentos.add_argument("--destino")
    argumentos.add_argument("--registro")
    opcoes = argumentos.parse_args()
    if opcoes.tipo == "barramento":
        barramento(opcoes.modo, opcoes.soquete, opcoes.destino, opcoes.registro)
    elif opcoes.tipo == "acessibilidade":
        acessibilidade()
    else:
        fala(opcoes.modo, opcoes.soquete, opcoes.registro)


if __name__ == "__main__":
    sys.exit(main())
