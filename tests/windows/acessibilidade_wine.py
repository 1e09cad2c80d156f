#!/usr/bin/python3
"""O lumiral.exe no Wine, lido de fora como um leitor de telas o lê.

    acessibilidade_wine.py --wine WINE --lumiral EXE --gravadora DLL
                           --servico EXE --sonda EXE --prefixo-wine DIR
                           [--capturas DIR]

A sonda (sonda_msaa.exe, um programa do Windows à parte) lê a janela em
execução por MSAA, como o NVDA: o nome acessível, o papel, o estado e o valor
de cada controle, onde ele está e que controle tem o foco do teclado. As
teclas chegam à janela pelo X (xdotool), como as de um usuário. A bancada é a
de lumiral_exe_wine.py: rede e tela privadas, o serviço falso no Wine na
porta 80, um prefixo do Wine só deste teste (a escala dele é mudada aqui, e
por isso nenhum outro teste pode usá-lo).
"""

import json
import os
import struct
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from bancada import Bancada  # noqa: E402
from bancada.casos import conferir, iniciar_teste  # noqa: E402
from bancada.comum import Falha, esperar  # noqa: E402
from bancada.programa import capturar  # noqa: E402
import lumiral_exe_wine as wine_bancada  # noqa: E402
from textos_esperados import (BOTOES, CAMPOS, CICLO_TAB, CONSULTANDO, COPIADO, PREFIXO_MOTIVO,  # noqa: E402
                              ROTULO_ENDERECO, SEM_CONSULTA, TITULO_ERRO, TITULO_JANELA, texto_copiado)

ROLE_SYSTEM_TEXT = 42
STATE_SYSTEM_UNAVAILABLE = 0x1
STATE_SYSTEM_READONLY = 0x40
STATE_SYSTEM_FOCUSABLE = 0x100000

VALORES = ["200.160.2.3", "Brasil", "São Paulo", "São Paulo", "01000-000", "-23.5475", "-46.63611",
           "America/Sao_Paulo", "Provedor Ação Ltda", "Organização Índigo"]
COPIA = texto_copiado(VALORES)
MOTIVO_LONGO = " ".join(["palavra"] * 30)
LONGO = PREFIXO_MOTIVO + MOTIVO_LONGO + "."
# A tela de um notebook feito para 200 %: a 192 DPI, a janela tem espaço.
TELA = "1920x1200"
# Uma tela em que ela não tem, a 192 DPI.
TELA_PEQUENA = "1024x600"


def imagens_do_icone(caminho):
    """As imagens bitmap de um arquivo .ico (como a construção o desenha: 32
    bits, com alfa), lado -> pixels ARGB, a linha de cima primeiro."""
    with open(caminho, "rb") as entrada:
        dados = entrada.read()
    imagens = {}
    for i in range(struct.unpack_from("<H", dados, 4)[0]):
        lado, _, _, _, _, bits, _, inicio = struct.unpack_from("<BBBBHHII", dados, 6 + 16 * i)
        if lado == 0 or bits != 32 or dados[inicio:inicio + 4] != struct.pack("<I", 40):
            continue  # a imagem de 256 pixels é um PNG
        cores = dados[inicio + 40:inicio + 40 + lado * lado * 4]
        linhas = [cores[4 * lado * y:4 * lado * (y + 1)] for y in range(lado)]
        imagens[lado] = [a << 24 | r << 16 | g << 8 | b
                         for linha in reversed(linhas) for b, g, r, a in struct.iter_unpack("BBBB", linha)]
    return imagens


def icones_da_janela_x(janela):
    """As imagens que a janela X leva como ícone (_NET_WM_ICON): o que o driver
    X do Wine fez dos ícones que o programa pôs na sua janela."""
    saida = subprocess.run(["xprop", "-id", janela, "-notype", "32c", "_NET_WM_ICON"], stdout=subprocess.PIPE,
                           stderr=subprocess.DEVNULL, timeout=10).stdout.decode("ascii", "replace")
    numeros = [int(n) for n in saida.partition("=")[2].replace(",", " ").split()]
    imagens = {}
    while len(numeros) >= 2:
        largura, altura = numeros[:2]
        imagens[largura] = numeros[2:2 + largura * altura]
        numeros = numeros[2 + largura * altura:]
    return imagens


class Sonda:
    def __init__(self, wine, executavel, ambiente):
        self.wine = wine
        self.executavel = executavel
        self.ambiente = ambiente

    def _linhas(self, *argumentos):
        # No Wine, um programa às vezes morre ao iniciar, sem saída nenhuma,
        # quando muitos começam lado a lado: uma execução assim da sonda, e só
        # uma assim, é feita mais uma vez. A sonda sempre escreve uma linha.
        for _ in range(2):
            saida = subprocess.run([self.wine, self.executavel, *argumentos], env=self.ambiente,
                                   stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                   timeout=60).stdout
            if saida.strip():
                break
        else:
            raise Falha(f"a sonda não escreveu nada, duas vezes ({' '.join(argumentos)})")
        linhas = [json.loads(linha) for linha in saida.decode("ascii").splitlines() if linha.strip()]
        if any("erro" in linha for linha in linhas):
            raise Falha(f"a sonda não leu a janela: {linhas}")
        return linhas

    def controles(self, titulo=TITULO_JANELA):
        """Os controles da janela de primeiro nível com este título."""
        return self._linhas("controles", titulo)

    def foco(self):
        return self._linhas("foco", TITULO_JANELA)[0]

    def area(self):
        return self._linhas("area")[0]


def campos_de_texto(controles):
    return [c for c in controles if c.get("papel") == ROLE_SYSTEM_TEXT]


def botoes(controles):
    return [c for c in controles if c["classe"] == "Button" and not c["grupo"]]


def folhas(controles):
    """O que o usuário vê e lê: rótulos, campos e botões; nem o painel nem as
    molduras de grupo, que enquadram os outros."""
    return [c for c in controles if c["classe"] in ("Static", "Edit") or (c["classe"] == "Button" and not c["grupo"])]


def descrever(controle):
    return f"{controle['classe']} {controle.get('nome')!r}"


class Verificacoes(wine_bancada.Verificacoes):
    def __init__(self, opcoes, banca):
        super().__init__(opcoes)
        self.banca = banca
        self.sonda = Sonda(opcoes.wine, opcoes.sonda, banca.ambiente_grafico())

    def abrir(self):
        """Uma execução do programa, depois que a janela abriu e a saudação foi falada."""
        programa = self.iniciar(self.banca)
        programa.esperar_janela(wine_bancada.LIMITE_JANELA_S)
        programa.esperar_fala(1)
        return programa

    def fechar(self, programa):
        programa.ativar()
        programa.teclar("alt+F4")
        conferir(programa.esperar_fim(wine_bancada.LIMITE_FIM_S), 0, "status de saída")

    def esperar_foco(self, anterior, o_que):
        """O controle com o foco, quando ele já não é `anterior`."""
        return esperar(lambda: (lambda foco: foco if descrever(foco) != anterior else None)(self.sonda.foco()),
                       10, o_que)

    def percorrer(self, programa, tecla, quantas):
        """O nome do controle com o foco depois de cada uma das `quantas` teclas."""
        visitados = []
        atual = descrever(self.sonda.foco())
        for vez in range(quantas):
            programa.teclar(tecla)
            foco = self.esperar_foco(atual, f"o foco sair de {atual} ({tecla} n.º {vez + 1})")
            atual = descrever(foco)
            visitados.append(foco.get("nome"))
        return visitados

    # -- as verificações -------------------------------------------------

    def nomes_papeis_e_estados(self):
        """Onze campos de texto nomeados pelos seus rótulos (sem o '&'), os dez
        campos do resultado somente leitura e focáveis, os botões nomeados; o
        ícone da janela é o do próprio programa."""
        programa = self.abrir()
        try:
            controles = self.sonda.controles()
            campos = campos_de_texto(controles)
            conferir([c.get("nome") for c in campos], [ROTULO_ENDERECO] + CAMPOS,
                     "nomes dos campos de texto")
            conferir([c.get("valor") for c in campos], [""] + [SEM_CONSULTA] * 10, "valores dos campos")
            conferir([bool(c["estado"] & STATE_SYSTEM_READONLY) for c in campos], [False] + [True] * 10,
                     "campos somente leitura")
            conferir([bool(c["estado"] & STATE_SYSTEM_FOCUSABLE) for c in campos], [True] * 11,
                     "campos que aceitam o foco")
            conferir([c.get("nome") for c in botoes(controles)], BOTOES, "nomes dos botões")
            conferir(self.sonda.foco().get("nome"), ROTULO_ENDERECO, "foco ao abrir")
            # O Wine não consegue pedir a outro processo os ícones de uma janela
            # (WM_GETICON); o ícone da janela X é o que o driver X fez deles.
            desenhadas = imagens_do_icone(self.opcoes.icone)
            na_janela = icones_da_janela_x(programa.janela)
            comuns = sorted(set(desenhadas) & set(na_janela))
            if not comuns:
                raise Falha(f"ícone da janela: {sorted(na_janela)} px, o do programa {sorted(desenhadas)} px")
            for lado in comuns:
                conferir(na_janela[lado] == desenhadas[lado], True, f"ícone de {lado} px da janela")
            self.fechar(programa)
        finally:
            programa.encerrar()

    def ciclo_do_tab(self):
        """O Tab visita os catorze controles uma vez por volta, na ordem da
        janela; o Shift+Tab, o mesmo na ordem inversa."""
        programa = self.abrir()
        try:
            programa.ativar()
            conferir(self.sonda.foco().get("nome"), ROTULO_ENDERECO, "foco ao abrir")
            conferir(self.percorrer(programa, "Tab", 2 * len(CICLO_TAB)),
                     (CICLO_TAB[1:] + CICLO_TAB[:1]) * 2, "ordem do Tab")
            conferir(self.percorrer(programa, "shift+Tab", len(CICLO_TAB)), list(reversed(CICLO_TAB)),
                     "ordem do Shift+Tab")
            self.fechar(programa)
        finally:
            programa.encerrar()

    def foco_durante_a_consulta(self, pedidos):
        """Enquanto o serviço faz a consulta esperar, o foco está no primeiro
        campo do resultado, que lê o texto recém-falado, e o Tab dá a volta só
        pelos dez campos do resultado (as entradas estão desligadas)."""
        programa = self.abrir()
        try:
            programa.iniciar_consulta(pedidos, limite_janela=wine_bancada.LIMITE_JANELA_S)
            conferir(programa.ouvidas()[-1], CONSULTANDO, "fala da consulta")
            foco = self.sonda.foco()
            conferir((foco.get("nome"), foco.get("valor")), (CAMPOS[0], CONSULTANDO), "foco na consulta")
            entrada = [c for c in campos_de_texto(self.sonda.controles()) if c.get("nome") == ROTULO_ENDERECO][0]
            conferir(bool(entrada["estado"] & STATE_SYSTEM_UNAVAILABLE), True, "campo de endereço desligado")
            conferir(self.percorrer(programa, "Tab", len(CAMPOS)), CAMPOS[1:] + CAMPOS[:1],
                     "Tab durante a consulta")
            self.fechar(programa)
        finally:
            programa.encerrar()

    def leiaute(self, dpi):
        """Nesta escala, cada rótulo, campo e botão fica dentro da área
        cliente, nenhum se sobrepõe a outro e nenhum é mais baixo que o seu
        próprio texto; uma mensagem de status longa quebra dentro da janela."""
        programa = self.abrir()
        try:
            self.conferir_leiaute(self.sonda.controles(), dpi, "ao abrir")
            # Uma mensagem longa do serviço, na linha de status.
            programa.consultar("200.160.2.3")
            caixa = programa.caixa_de_erro()
            conferir(programa.esperar_fala(3)[2], LONGO, "mensagem longa falada")
            controles = self.sonda.controles()
            status = [c for c in controles if c["classe"] == "Static"][-1]
            conferir(status.get("nome"), LONGO, "linha de status")
            if status["altura_texto_quebrado"] <= status["altura_texto"]:
                raise Falha(f"a mensagem longa cabe numa linha só a {dpi} DPI: o teste não quebra linhas")
            self.conferir_leiaute(controles, dpi, "com a mensagem longa")
            wine_bancada.ativar(caixa)
            programa.teclar("Return")
            esperar(lambda: not wine_bancada.xdotool("search", "--onlyvisible", "--name", f"^{TITULO_ERRO}$"),
                    10, "a caixa \"Erro\" fechar")
            destino = self.captura(f"janela-{dpi}dpi.png")
            if destino:
                capturar(programa.janela, destino)
            self.fechar(programa)
        finally:
            programa.encerrar()

    def rolagem(self, dpi):
        """Numa tela pequena demais para a janela inteira nesta escala, a
        janela fica dentro da tela e o painel rola: cada controle que o Tab
        alcança está dentro da área cliente quando tem o foco."""
        programa = self.abrir()
        try:
            controles = folhas(self.sonda.controles())
            fora = [descrever(c) for c in controles if c["y"] + c["altura"] > c["cliente_altura"]]
            if not fora:
                raise Falha(f"a janela inteira cabe na tela a {dpi} DPI: nada a rolar")
            programa.ativar()
            atual = descrever(self.sonda.foco())
            for vez in range(len(CICLO_TAB)):
                programa.teclar("Tab")
                foco = self.esperar_foco(atual, f"o foco sair de {atual} (Tab n.º {vez + 1})")
                atual = descrever(foco)
                if foco["y"] < 0 or foco["y"] + foco["altura"] > foco["cliente_altura"]:
                    raise Falha(f"{atual} tem o foco fora da área visível: {foco}")
            self.fechar(programa)
        finally:
            programa.encerrar()

    @staticmethod
    def conferir_leiaute(controles, dpi, quando):
        todos = folhas(controles)
        problemas = []
        if any(c["dpi"] != dpi for c in todos):
            problemas.append(f"a tela não está a {dpi} DPI: {todos[0]['dpi']}")
        for c in todos:
            if c["x"] < 0 or c["y"] < 0 or c["x"] + c["largura"] > c["cliente_largura"] or \
                    c["y"] + c["altura"] > c["cliente_altura"]:
                problemas.append(f"{descrever(c)} fora da área cliente: {c}")
        titulo, status = todos[0], [c for c in todos if c["classe"] == "Static"][-1]
        for c in todos:
            if c is titulo:
                texto = c["altura_texto_titulo"]
            elif c is status:
                texto = c["altura_texto_quebrado"]
            else:
                texto = c["altura_texto"]
            if c["altura"] < texto:
                problemas.append(f"{descrever(c)} tem {c['altura']} px de altura para {texto} px de texto")
        for i, a in enumerate(todos):
            for b in todos[i + 1:]:
                if a["x"] < b["x"] + b["largura"] and b["x"] < a["x"] + a["largura"] and \
                        a["y"] < b["y"] + b["altura"] and b["y"] < a["y"] + a["altura"]:
                    problemas.append(f"{descrever(a)} e {descrever(b)} se sobrepõem")
        if problemas:
            raise Falha(f"leiaute a {dpi} DPI, {quando}:\n  " + "\n  ".join(problemas))

    def copia_depois_de_fechar(self):
        """Copiar um resultado, fechar o programa e depois ler a área de
        transferência de outro programa do Windows: as dez linhas continuam
        lá."""
        programa = self.abrir()
        try:
            programa.consultar("200.160.2.3")

            def resultado_com_o_foco():
                # O endereço digitado tem o mesmo texto: só o nome do campo
                # com o foco diz que o resultado chegou.
                foco = self.sonda.foco()
                return (foco.get("nome"), foco.get("valor")) == (CAMPOS[0], VALORES[0])

            esperar(resultado_com_o_foco, 15, "o resultado no primeiro campo, com o foco")
            programa.teclar("alt+c")
            conferir(programa.esperar_fala(4)[3], COPIADO, "fala da cópia")
            self.fechar(programa)
        finally:
            programa.encerrar()
        area = self.sonda.area()
        # A área de transferência de texto do Windows separa as linhas com
        # CR LF; o toolkit as converte assim.
        conferir(area["texto"].replace("\r\n", "\n"), COPIA, "área de transferência depois de fechar")


def definir_dpi(wine, ambiente, dpi):
    subprocess.run([wine, "reg", "add", r"HKCU\Control Panel\Desktop", "/v", "LogPixels", "/t", "REG_DWORD",
                    "/d", str(dpi), "/f"], env=ambiente, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, check=True, timeout=60)


def em_bancada(opcoes, prefixo, tela, verificar):
    """Roda `verificar(verificacoes, banca, ambiente)` numa bancada com uma
    tela do tamanho `tela` e o servidor do Wine do prefixo, e depois relata."""
    verificacoes = None
    try:
        with Bancada(opcoes.lumiral, opcoes.gravadora, tela) as banca:
            ambiente = banca.ambiente_grafico()
            wine_bancada.iniciar_servidor_wine(opcoes.wine, prefixo, ambiente)
            verificacoes = Verificacoes(opcoes, banca)
            verificar(verificacoes, banca, ambiente)
    finally:
        wine_bancada.parar_servidor_wine()
    print(f"acessibilidade no Wine ({tela}): {verificacoes.aprovadas} aprovadas, "
          f"{len(verificacoes.falhas)} reprovadas")
    return 1 if verificacoes.falhas else 0


def na_tela_grande(verificacoes, banca, ambiente):
    wine = verificacoes.opcoes.wine
    definir_dpi(wine, ambiente, 96)
    corpo = banca.arquivo("resposta.json", json.dumps(wine_bancada.RESPOSTA, ensure_ascii=False))
    with wine_bancada.ServicoFalso(verificacoes.opcoes, banca, "respostas", "--corpo-arquivo", corpo):
        verificacoes.rodar("nomes_papeis_e_estados", verificacoes.nomes_papeis_e_estados)
        verificacoes.rodar("ciclo_do_tab", verificacoes.ciclo_do_tab)
        verificacoes.rodar("copia_depois_de_fechar", verificacoes.copia_depois_de_fechar)
    with wine_bancada.ServicoFalso(verificacoes.opcoes, banca, "calado", "--nunca-responder") as servico:
        verificacoes.rodar("foco_durante_a_consulta", verificacoes.foco_durante_a_consulta, servico.pedidos)
    falha_longa = banca.arquivo("longa.json", json.dumps(
        {"status": "fail", "message": MOTIVO_LONGO},
        ensure_ascii=False))
    with wine_bancada.ServicoFalso(verificacoes.opcoes, banca, "longa", "--corpo-arquivo", falha_longa):
        for dpi in (96, 144, 192):
            definir_dpi(wine, ambiente, dpi)
            verificacoes.rodar(f"leiaute_{dpi}_dpi", verificacoes.leiaute, dpi)
    definir_dpi(wine, ambiente, 96)


def na_tela_pequena(verificacoes, _banca, ambiente):
    definir_dpi(verificacoes.opcoes.wine, ambiente, 192)
    verificacoes.rodar("rolagem_192_dpi", verificacoes.rolagem, 192)


def declarar(argumentos):
    wine_bancada.declarar_wine(argumentos)
    argumentos.add_argument("--sonda", required=True)
    argumentos.add_argument("--icone", required=True,
                            help="o arquivo do ícone do programa, como a construção o desenhou")
    argumentos.add_argument("--capturas")
    argumentos.add_argument("--tela-pequena", action="store_true",
                            help="só a verificação da rolagem, numa tela pequena")


def main():
    opcoes = iniciar_teste(declarar)
    prefixo = wine_bancada.preparar_wine(opcoes)
    if opcoes.tela_pequena:
        return em_bancada(opcoes, prefixo, TELA_PEQUENA, na_tela_pequena)
    return em_bancada(opcoes, prefixo, TELA, na_tela_grande)


if __name__ == "__main__":
    sys.exit(main())
