#!/usr/bin/env python3
"""O serviço falso avulso como os scripts o usam: início, "pronto <porta>",
respostas, registro dos pedidos, parada por um sinal.

    testar_programa.py /caminho/do/servico_falso
"""
import http.client
import json
import os
import select
import signal
import socket
import subprocess
import sys
import tempfile
import time
import unittest

PROGRAMA = None
PEDIDO = "/json/8.8.8.8?fields=status%2Cmessage%2Cquery&lang=pt-BR"


class Servico:
    """Roda o programa e lê a linha "pronto" dele."""

    def __init__(self, *opcoes):
        self.processo = subprocess.Popen([PROGRAMA, *opcoes], stdin=subprocess.DEVNULL,
                                         stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        prontos, _, _ = select.select([self.processo.stdout], [], [], 5)
        if not prontos:
            self.processo.kill()
            raise AssertionError("nenhuma linha 'pronto' em 5 s")
        linha = self.processo.stdout.readline().decode()
        palavras = linha.split()
        if len(palavras) != 2 or palavras[0] != "pronto":
            self.processo.kill()
            raise AssertionError(f"primeira linha inesperada {linha!r}: {self.processo.stderr.read()!r}")
        self.porta = int(palavras[1])

    def parar(self, sinal=signal.SIGTERM):
        """Envia o sinal; retorna o status de saída e quanto a saída demorou."""
        inicio = time.monotonic()
        self.processo.send_signal(sinal)
        try:
            codigo = self.processo.wait(timeout=5)
        except subprocess.TimeoutExpired:
            self.processo.kill()
            self.processo.wait()
            raise AssertionError(f"ainda rodando 5 s depois do sinal {sinal}")
        return codigo, time.monotonic() - inicio

    def __enter__(self):
        return self

    def __exit__(self, *_):
        if self.processo.poll() is None:
            self.processo.kill()
            self.processo.wait()
        self.processo.stdout.close()
        self.processo.stderr.close()


def obter(host, porta, caminho=PEDIDO, limite=10):
    conexao = http.client.HTTPConnection(host, porta, timeout=limite)
    try:
        conexao.request("GET", caminho, headers={"User-Agent": "teste"})
        resposta = conexao.getresponse()
        return resposta.status, resposta.getheader("Content-Type"), resposta.read()
    finally:
        conexao.close()


class ProgramaServicoFalso(unittest.TestCase):
    def setUp(self):
        self.pasta = tempfile.TemporaryDirectory()
        self.registro = os.path.join(self.pasta.name, "pedidos.txt")

    def tearDown(self):
        self.pasta.cleanup()

    def linhas_registradas(self):
        with open(self.registro, encoding="utf-8") as arquivo:
            return arquivo.read()

    def test_padrao_responde_sucesso_registra_e_para_com_sigterm(self):
        with Servico("--registro", self.registro) as servico:
            self.assertGreater(servico.porta, 0)
            for endereco in ("8.8.8.8", "fe80::a"):
                status, tipo, corpo = obter("127.0.0.1", servico.porta, f"/json/{endereco}?lang=pt-BR")
                self.assertEqual(status, 200)
                self.assertTrue(tipo.startswith("application/json"), tipo)
                dados = json.loads(corpo)
                self.assertEqual(dados["status"], "success")
                self.assertEqual(dados["query"], endereco)
                self.assertEqual(dados["city"], "São Paulo")
            # Gravado antes de a resposta sair: está lá assim que a resposta chega.
            self.assertEqual(self.linhas_registradas(),
                             "GET /json/8.8.8.8?lang=pt-BR HTTP/1.1\nGET /json/fe80::a?lang=pt-BR HTTP/1.1\n")
            self.assertEqual(servico.parar(signal.SIGTERM)[0], 0)

    def test_corpo_status_e_atraso_fixos_e_para_com_sigint(self):
        corpo_arquivo = os.path.join(self.pasta.name, "corpo.json")
        corpo = '{"status":"fail","message":"private range","query":"192.168.0.1"}\n'.encode()
        with open(corpo_arquivo, "wb") as arquivo:
            arquivo.write(corpo)
        with Servico("--corpo-arquivo", corpo_arquivo, "--status", "503", "--atraso-ms", "300") as servico:
            inicio = time.monotonic()
            status, _, recebido = obter("127.0.0.1", servico.porta)
            self.assertGreaterEqual(time.monotonic() - inicio, 0.3)
            self.assertEqual(status, 503)
            self.assertEqual(recebido, corpo)
            self.assertEqual(servico.parar(signal.SIGINT)[0], 0)

    def test_nunca_responder_ate_o_sinal(self):
        with Servico("--nunca-responder", "--registro", self.registro) as servico:
            cliente = socket.create_connection(("127.0.0.1", servico.porta), timeout=5)
            try:
                cliente.sendall(f"GET {PEDIDO} HTTP/1.1\r\nHost: x\r\n\r\n".encode())
                self.assertEqual(select.select([cliente], [], [], 0.5)[0], [], "respondeu")
                self.assertEqual(self.linhas_registradas(), f"GET {PEDIDO} HTTP/1.1\n")
                codigo, demora = servico.parar()
                self.assertEqual(codigo, 0)
                self.assertLess(demora, 3)
                self.assertEqual(cliente.recv(16), b"", "a conexão calada deve ser fechada")
            finally:
                cliente.close()

    def test_endereco_ipv6_e_porta_fixa(self):
        with Servico("--endereco", "::1") as primeiro:
            porta = primeiro.porta
            self.assertEqual(obter("::1", porta)[0], 200)
            # A mesma porta de novo, pedida por um segundo: uma falha clara.
            with subprocess.Popen([PROGRAMA, "--endereco", "::1", "--porta", str(porta)],
                                  stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                  stderr=subprocess.PIPE) as segundo:
                saida, erro = segundo.communicate(timeout=5)
                self.assertEqual(segundo.returncode, 1)
                self.assertEqual(saida, b"")
                self.assertIn(b"servico_falso:", erro)
            primeiro.parar()
        with Servico("--endereco", "::1", "--porta", str(porta)) as de_novo:
            self.assertEqual(de_novo.porta, porta)
            self.assertEqual(obter("::1", porta)[0], 200)

    def test_opcoes_invalidas_terminam_com_uso(self):
        casos = [
            ["--opcao-que-nao-existe"],
            ["--porta"],
            ["--porta", "70000"],
            ["--porta", "-1"],
            ["--status", "abc"],
            ["--atraso-ms", "1x"],
            ["--corpo-arquivo", os.path.join(self.pasta.name, "nao-existe.json")],
            ["--registro", os.path.join(self.pasta.name, "nao-existe", "pedidos.txt")],
        ]
        for opcoes in casos:
            with self.subTest(opcoes=opcoes):
                resultado = subprocess.run([PROGRAMA, *opcoes], stdin=subprocess.DEVNULL,
                                           capture_output=True, timeout=5)
                self.assertEqual(resultado.returncode, 2)
                self.assertEqual(resultado.stdout, b"")
                self.assertIn(b"servico_falso:", resultado.stderr)


if __name__ == "__main__":
    PROGRAMA = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
