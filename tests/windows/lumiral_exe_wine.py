#!/usr/bin/python3
"""O lumiral.exe de verdade no Wine, como um usuário no Windows o encontra.

    lumiral_exe_wine.py --wine WINE --lumiral EXE --gravadora DLL
                        --gravadora-outra DLL --servico EXE
                        [--prefixo-wine DIR] [--capturas DIR]

Roda na bancada de tests/bancada: um namespace privado de rede e de
montagem em que o nome do host do serviço de geolocalização aponta para
127.0.0.1, onde o serviço falso (também compilado para Windows, no Wine)
escuta na porta 80; uma tela Xvfb privada com o openbox. O servidor do Wine é
iniciado dentro desse namespace: os soquetes do Winsock são feitos pelo
servidor do Wine, e um iniciado fora conectaria à rede de fora. O prefixo do
Wine é só deste teste (feito no primeiro uso), nunca compartilhado com testes
que rodam fora do namespace; um servidor dele que sobrou de uma rodada
anterior é parado antes.

O substituto gravador fica ao lado do lumiral.exe como
nvdaControllerClient64.dll (ou, numa verificação, só a construção de 32 bits
como nvdaControllerClient.dll), e cada verificação lê o que ele recebeu.
"""

import json
import os
import select
import shutil
import subprocess
import sys
import traceback

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from bancada import Bancada  # noqa: E402
from bancada.casos import conferir, iniciar_teste  # noqa: E402
from bancada.comum import Falha, Prazo, esperar, ler_linhas  # noqa: E402
from bancada.programa import Programa, capturar, janela_com_titulo  # noqa: E402
from textos_esperados import (CONSULTANDO, IP_INVALIDO, SAUDACAO, SUCESSO, TITULO_ERRO, TITULO_JANELA,  # noqa: E402
                              resumo)

NOME_64 = "nvdaControllerClient64.dll"
NOME_32 = "nvdaControllerClient.dll"

RESPOSTA = {
    "status": "success",
    "query": "200.160.2.3",
    "country": "Brasil",
    "regionName": "São Paulo",
    "city": "São Paulo",
    "zip": "01000-000",
    "lat": -23.5475,
    "lon": -46.63611,
    "timezone": "America/Sao_Paulo",
    "isp": "Provedor Ação Ltda",
    "org": "Organização Índigo",
}
RESUMO = resumo("200.160.2.3", "Brasil", "São Paulo", "São Paulo", "Provedor Ação Ltda")
PEDIDO = ("GET /json/200.160.2.3?fields=status%2Cmessage%2Cquery%2Ccountry%2CregionName%2Ccity%2Czip%2Clat"
          "%2Clon%2Ctimezone%2Cisp%2Corg&lang=pt-BR HTTP/1.1")

LIMITE_JANELA_S = 60  # o primeiro início num prefixo novo do Wine é lento
LIMITE_FIM_S = 5      # fechar nunca espera pela rede, cujo limite é de 10 s


def xdotool(*argumentos):
    resultado = subprocess.run(["xdotool", *argumentos], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                               timeout=10)
    return resultado.stdout.decode("utf-8", "replace").split() if resultado.returncode == 0 else []


def janela_ativa():
    ativa = xdotool("getactivewindow")
    return ativa[0] if ativa else None


def ativar(janela):
    """Ativa uma janela do Wine pelo gerenciador de janelas e espera até o Wine
    tomar o foco do teclado, o que ele faz um instante depois da ativação pelo
    gerenciador de janelas: as teclas enviadas antes disso se perdem."""
    subprocess.run(["xdotool", "windowactivate", "--sync", janela], stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, check=True, timeout=10)
    esperar(lambda: xdotool("getwindowfocus") == [janela], 10, f"o foco do teclado na janela {janela}")


# O que o próprio Wine escreve quando não dá ao programa onde abrir janelas:
# o processo do desktop dele (explorer.exe) não ficou pronto a tempo, o que
# acontece quando a máquina está carregada. O canal dele fica ligado no
# programa (WINEDEBUG), e só esse.
WINE_SEM_DESKTOP = "nodrv_CreateWindow"


class ProgramaWine(Programa):
    """Uma execução da cópia do programa no Wine (o processo do Windows fica
    com o pid do comando wine, e assim a busca por pid da bancada funciona)."""

    def __init__(self, banca, wine, falas, cargas, saida_erro):
        self.cargas = cargas
        ambiente = banca.ambiente_grafico()
        ambiente.update(LUMIRAL_TESTE_FALA_ARQUIVO=falas, LUMIRAL_TESTE_CARGA_ARQUIVO=cargas,
                        WINEDEBUG="-all,err+winediag")
        super().__init__(banca, banca.executavel, falas, saida_erro, ambiente, envoltorio=(wine,))

    def esperar_janela(self, limite=20):
        """Como na bancada; um início que o próprio Wine diz que não deu ao
        programa onde abrir a janela (WINE_SEM_DESKTOP) é feito de novo, uma
        vez, e dito na saída. Qualquer outro fim do programa sem janela
        reprova."""
        try:
            janela = super().esperar_janela(limite)
        except Falha as falha:
            if self.processo.poll() is None or WINE_SEM_DESKTOP not in self.erros():
                raise
            print(f"o Wine não deu ao programa onde abrir a janela; de novo, uma vez: {falha}", flush=True)
            for arquivo in (self.falas, self.cargas):
                if os.path.exists(arquivo):
                    os.remove(arquivo)
            self.iniciar()
            janela = super().esperar_janela(limite)
        # As verificações esperam por este processo: ele deve ser o próprio
        # programa, não um lançador que o iniciou e foi embora.
        conferir(xdotool("getwindowpid", janela), [str(self.processo.pid)], "processo dono da janela")
        return janela

    def ativar(self):
        ativar(self.janela)

    def fechar_caixa(self, caixa):
        """Enter na caixa e a volta quando ela some: até lá a janela principal
        está desligada, e o Wine joga fora o pedido de fechá-la."""
        ativar(caixa)
        self.teclar("Return")
        esperar(lambda: list(self.janelas_visiveis()) == [self.janela], 10, "a caixa fechada")

    def carregadas(self):
        return [os.path.basename(linha.replace("\\", "/")) for linha in ler_linhas(self.cargas)]

    def caixa_de_erro(self, limite=15):
        """A caixa de mensagem "Erro" deste processo, depois que ela aparece."""
        return esperar(lambda: janela_com_titulo(self.processo.pid, TITULO_ERRO), limite, "a caixa \"Erro\"")


class Verificacoes:
    def __init__(self, opcoes):
        self.opcoes = opcoes
        self.execucoes = 0
        self.aprovadas = 0
        self.falhas = []

    def iniciar(self, banca):
        self.execucoes += 1
        pasta = banca.pasta
        return ProgramaWine(banca, self.opcoes.wine, os.path.join(pasta, f"falas-{self.execucoes}.txt"),
                            os.path.join(pasta, f"cargas-{self.execucoes}.txt"),
                            os.path.join(pasta, f"erros-{self.execucoes}.txt"))

    def captura(self, nome):
        if not self.opcoes.capturas:
            return None
        os.makedirs(self.opcoes.capturas, exist_ok=True)
        return os.path.join(self.opcoes.capturas, nome)

    def rodar(self, nome, funcao, *argumentos):
        try:
            funcao(*argumentos)
        except Exception as erro:  # noqa: BLE001 - toda falha é relatada, e as outras verificações ainda rodam
            detalhe = str(erro) if isinstance(erro, Falha) else traceback.format_exc()
            self.falhas.append(nome)
            print(f"FALHOU {nome}: {detalhe}", flush=True)
        else:
            self.aprovadas += 1
            print(f"ok {nome}", flush=True)

    # -- as verificações -------------------------------------------------

    def erro_e_f6(self, banca):
        """A saudação; um endereço inválido: a mensagem dele falada e a caixa
        "Erro"; F6 fala a linha de status, também com outro programa do
        Windows (o Bloco de Notas do Wine) em primeiro plano."""
        programa = self.iniciar(banca)
        notepad = None
        try:
            programa.esperar_janela(LIMITE_JANELA_S)
            conferir(programa.titulo(), TITULO_JANELA, "título da janela")
            conferir(programa.esperar_fala(1), [SAUDACAO], "fala de início")
            conferir(programa.carregadas(), [NOME_64], "bibliotecas carregadas")
            programa.consultar("abc")
            caixa = programa.caixa_de_erro()
            conferir(programa.esperar_fala(2), [SAUDACAO, IP_INVALIDO], "fala do erro")
            destino = self.captura("erro-windows.png")
            if destino:
                capturar("root", destino)
            ativar(caixa)
            programa.teclar("Return")
            esperar(lambda: not xdotool("search", "--onlyvisible", "--name", f"^{TITULO_ERRO}$"), 10,
                    "a caixa \"Erro\" fechar")

            programa.ativar()
            programa.teclar("F6")
            conferir(programa.esperar_fala(3)[2], IP_INVALIDO, "F6 com a janela em primeiro plano")

            notepad = subprocess.Popen([self.opcoes.wine, "notepad"], env=banca.ambiente_grafico(),
                                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL)
            janela_notepad = esperar(
                lambda: (xdotool("search", "--onlyvisible", "--name", "Notepad|Bloco de notas") or [None])[0],
                LIMITE_JANELA_S, "a janela do Bloco de Notas")
            ativar(janela_notepad)
            programa.teclar("F6")
            conferir(programa.esperar_fala(4)[3], IP_INVALIDO, "F6 com o Bloco de Notas em primeiro plano")
            conferir(janela_ativa(), janela_notepad, "janela em primeiro plano depois do F6")

            programa.fechar_pelo_gerenciador()
            conferir(programa.esperar_fim(LIMITE_FIM_S), 0, "status de saída")
        finally:
            if notepad and notepad.poll() is None:
                notepad.kill()
                notepad.wait()
            programa.encerrar()

    def consulta(self, banca, pedidos):
        """Uma consulta pela libcurl do próprio programa: o pedido exato, o
        resumo falado com os seus acentos, F6 depois."""
        programa = self.iniciar(banca)
        try:
            programa.esperar_janela(LIMITE_JANELA_S)
            programa.esperar_fala(1)
            programa.consultar("200.160.2.3")
            conferir(programa.esperar_fala(3), [SAUDACAO, CONSULTANDO, RESUMO], "falas da consulta")
            conferir(ler_linhas(pedidos)[-1:], [PEDIDO], "pedido recebido pelo serviço")
            destino = self.captura("resultado-windows.png")
            if destino:
                capturar(programa.janela, destino)
            programa.teclar("F6")
            conferir(programa.esperar_fala(4)[3], SUCESSO, "F6 depois da consulta")
            programa.ativar()
            programa.teclar("alt+F4")
            conferir(programa.esperar_fim(LIMITE_FIM_S), 0, "status de saída")
        finally:
            programa.encerrar()

    def fechar_durante_consulta(self, banca, pedidos, pelo_gerenciador):
        """Fechar enquanto o serviço segura o pedido sem resposta: o processo
        termina na hora, com status 0, e não fala mais nada."""
        programa = self.iniciar(banca)
        try:
            programa.iniciar_consulta(pedidos, limite_janela=LIMITE_JANELA_S)
            programa.fechar(pelo_gerenciador)
            conferir(programa.esperar_fim(LIMITE_FIM_S), 0, "status de saída")
            conferir(programa.ouvidas(), [SAUDACAO, CONSULTANDO], "falas")
        finally:
            programa.encerrar()

    def so_a_biblioteca_de_32_bits(self, banca):
        """Só a biblioteca de 32 bits ao lado do programa de 64 bits: ela nunca
        é carregada, nada é falado, e o programa funciona."""
        pasta_programa = os.path.dirname(banca.executavel)
        os.remove(os.path.join(pasta_programa, NOME_64))
        shutil.copy2(self.opcoes.gravadora_outra, os.path.join(pasta_programa, NOME_32))
        programa = self.iniciar(banca)
        try:
            programa.esperar_janela(LIMITE_JANELA_S)
            programa.consultar("abc")
            caixa = programa.caixa_de_erro()
            # A mensagem é falada antes de a caixa dela aparecer: a esta altura,
            # qualquer ponte já teria recebido os dois textos.
            conferir(programa.ouvidas(), [], "falas")
            conferir(programa.carregadas(), [], "bibliotecas carregadas")
            programa.fechar_caixa(caixa)
            programa.fechar_pelo_gerenciador()
            conferir(programa.esperar_fim(LIMITE_FIM_S), 0, "status de saída")
        finally:
            programa.encerrar()


class ServicoFalso:
    """O serviço falso compilado para Windows, no Wine, na porta 80 do
    loopback do namespace, para um grupo de verificações."""

    def __init__(self, opcoes, banca, nome, *argumentos):
        self.pedidos = os.path.join(banca.pasta, f"pedidos-{nome}.txt")
        self.processo = subprocess.Popen(
            [opcoes.wine, opcoes.servico, "--porta", "80", "--endereco", "127.0.0.1", "--registro", self.pedidos,
             *argumentos], env=banca.ambiente_grafico(), stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
            stderr=subprocess.DEVNULL)
        primeira = b""
        prazo = Prazo(LIMITE_JANELA_S)
        while not primeira.endswith(b"\n"):
            while not select.select([self.processo.stdout], [], [], min(prazo.restante(), 0.5))[0]:
                if not prazo.restante():
                    self.parar()
                    raise Falha("o serviço falso não disse que estava pronto")
            pedaco = os.read(self.processo.stdout.fileno(), 1)
            if not pedaco:
                self.parar()
                raise Falha("o serviço falso terminou sem ficar pronto")
            primeira += pedaco
        if primeira.decode("utf-8").strip() != "pronto 80":
            self.parar()
            raise Falha(f"o serviço falso disse {primeira!r}")

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.parar()

    def parar(self):
        if self.processo.poll() is None:
            self.processo.kill()
            self.processo.wait()


def declarar_wine(argumentos):
    """As opções de todo teste no Wine: o programa do Wine e o prefixo só do
    teste."""
    argumentos.add_argument("--wine", required=True)
    argumentos.add_argument("--prefixo-wine", required=True)


def preparar_wine(opcoes):
    """O prefixo só deste teste, o de --prefixo-wine (devolvido como caminho
    absoluto), e ainda nenhum servidor do Wine dele rodando: um deixado em
    outro namespace seria alcançado pelo arquivo do soquete."""
    prefixo = os.path.abspath(opcoes.prefixo_wine)
    os.environ["WINEPREFIX"] = prefixo
    os.environ.setdefault("WINEDEBUG", "-all")
    # Sem os instaladores dos motores .NET e HTML do Wine, que abririam diálogos.
    os.environ["WINEDLLOVERRIDES"] = "mscoree,mshtml="
    return prefixo


def iniciar_servidor_wine(wine, prefixo, ambiente):
    """Um servidor persistente do Wine com o prefixo do teste dentro do
    namespace (um que sobrou de uma rodada anterior é parado antes), e o
    prefixo feito no primeiro uso."""
    os.makedirs(prefixo, exist_ok=True)
    subprocess.run(["wineserver", "-k"], env=ambiente, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, timeout=30)
    subprocess.run(["wineserver", "-w"], env=ambiente, timeout=30)
    subprocess.run(["wineserver", "-p"], env=ambiente, check=True, timeout=30)
    if not os.path.exists(os.path.join(prefixo, "system.reg")):
        subprocess.run([wine, "wineboot", "-i"], env=ambiente, stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True, timeout=300)


def parar_servidor_wine():
    """Para o servidor do Wine do prefixo do teste, e com ele todo programa do
    Wine que ainda rode."""
    subprocess.run(["wineserver", "-k"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=30)


def declarar(argumentos):
    declarar_wine(argumentos)
    argumentos.add_argument("--gravadora-outra", required=True)
    argumentos.add_argument("--capturas")


def main():
    opcoes = iniciar_teste(declarar)
    prefixo = preparar_wine(opcoes)

    verificacoes = Verificacoes(opcoes)
    try:
        with Bancada(opcoes.lumiral, opcoes.gravadora) as banca:
            iniciar_servidor_wine(opcoes.wine, prefixo, banca.ambiente_grafico())
            corpo = banca.arquivo("resposta.json", json.dumps(RESPOSTA, ensure_ascii=False))
            with ServicoFalso(opcoes, banca, "respostas", "--corpo-arquivo", corpo) as servico:
                verificacoes.rodar("erro_e_f6", verificacoes.erro_e_f6, banca)
                verificacoes.rodar("consulta", verificacoes.consulta, banca, servico.pedidos)
            with ServicoFalso(opcoes, banca, "calado", "--nunca-responder") as servico:
                verificacoes.rodar("fechar_durante_consulta_pelo_gerenciador",
                                   verificacoes.fechar_durante_consulta, banca, servico.pedidos, True)
                verificacoes.rodar("fechar_durante_consulta_com_alt_f4", verificacoes.fechar_durante_consulta,
                                   banca, servico.pedidos, False)
            verificacoes.rodar("so_a_biblioteca_de_32_bits", verificacoes.so_a_biblioteca_de_32_bits, banca)
    finally:
        parar_servidor_wine()
    print(f"lumiral.exe no Wine: {verificacoes.aprovadas} aprovadas, {len(verificacoes.falhas)} reprovadas")
    return 1 if verificacoes.falhas else 0


if __name__ == "__main__":
    sys.exit(main())
