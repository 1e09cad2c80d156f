#!/usr/bin/python3
"""Confere um lumiral.exe construído como o Windows vai recebê-lo, pelos
cabeçalhos PE (rodado pela construção depois de cada ligação do lumiral.exe):

    conferir_executavel.py EXE --versao X.Y.Z --nome "Lumiral Acessível" --autor AUTOR \
        --direitos "Copyright (c) ..." --windows-minimo 10

- é um programa do subsistema GUI (sem janela de console);
- importa só DLLs que todo Windows tem (para que nada precise ir ao lado
  dele: nem o runtime do compilador, nem DLL do wxWidgets ou da libcurl);
- o manifesto pede os Common Controls 6, reconhecimento de DPI por monitor e
  asInvoker;
- as informações de versão trazem o nome do produto, a descrição, o autor,
  o aviso de direitos autorais e a versão, e o cabeçalho a mesma versão da
  imagem (maior.menor);
- o primeiro ícone, o que o Explorer mostra, é o do próprio programa;
- a configuração de carga faz as DLLs que ele importa serem resolvidas só a
  partir da pasta do sistema, nunca da pasta do próprio programa;
- o cabeçalho pede um Windows que respeite isso (as versões do subsistema e
  do sistema operacional são o --windows-minimo dado): um Windows mais antigo
  ignora a indicação, e o carregador dele recusa uma imagem assim.

Só a biblioteca padrão. Mostra o que falhou e sai com status diferente de
zero; em silêncio quando tudo confere.
"""

import argparse
import re
import struct
import sys

# As DLLs do próprio Windows que o programa pode importar.
DLLS_DO_SISTEMA = {
    "advapi32.dll", "bcrypt.dll", "comctl32.dll", "comdlg32.dll", "crypt32.dll", "gdi32.dll", "imm32.dll",
    "kernel32.dll", "msvcrt.dll", "ole32.dll", "oleacc.dll", "oleaut32.dll", "rpcrt4.dll", "shell32.dll",
    "shlwapi.dll", "user32.dll", "uxtheme.dll", "version.dll", "winhttp.dll", "winmm.dll", "winspool.drv",
    "ws2_32.dll",
}
SUBSISTEMA_GUI = 2
DIRETORIO_CONFIGURACAO_CARGA = 10
LOAD_LIBRARY_SEARCH_SYSTEM32 = 0x800
RT_ICON, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 14, 16, 24


class Pe:
    def __init__(self, dados):
        self.dados = dados
        if dados[:2] != b"MZ":
            raise ValueError("não é um executável do Windows")
        pe = struct.unpack_from("<I", dados, 0x3C)[0]
        if dados[pe:pe + 4] != b"PE\0\0":
            raise ValueError("sem assinatura PE")
        secoes, tamanho_opcional = struct.unpack_from("<H12xH", dados, pe + 6)
        opcional = pe + 24
        magico = struct.unpack_from("<H", dados, opcional)[0]
        self.de_64_bits = magico == 0x20B
        self.base = struct.unpack_from("<Q", dados, opcional + 24)[0] if self.de_64_bits else \
            struct.unpack_from("<I", dados, opcional + 28)[0]
        self.subsistema = struct.unpack_from("<H", dados, opcional + 68)[0]
        self.versao_sistema = struct.unpack_from("<HH", dados, opcional + 40)
        self.versao_imagem = struct.unpack_from("<HH", dados, opcional + 44)
        self.versao_subsistema = struct.unpack_from("<HH", dados, opcional + 48)
        self._inicio_diretorios = opcional + (112 if self.de_64_bits else 96)
        self._diretorios = [struct.unpack_from("<II", dados, self._inicio_diretorios + 8 * i) for i in range(16)]
        tabela = opcional + tamanho_opcional
        self._secoes = [struct.unpack_from("<8xIIII", dados, tabela + 40 * i) for i in range(secoes)]

    def diretorio(self, indice):
        """(RVA, tamanho) de um diretório de dados."""
        return self._diretorios[indice]

    def posicao_diretorio(self, indice):
        """Onde fica no arquivo a entrada de um diretório de dados."""
        return self._inicio_diretorios + 8 * indice

    def deslocamento(self, rva):
        return self._deslocamento(rva)

    def _deslocamento(self, rva):
        for tamanho_virtual, endereco, tamanho_bruto, bruto in self._secoes:
            if endereco <= rva < endereco + max(tamanho_virtual, tamanho_bruto):
                return rva - endereco + bruto
        raise ValueError(f"RVA {rva:#x} fora das seções")

    def _texto_c(self, rva):
        inicio = self._deslocamento(rva)
        return self.dados[inicio:self.dados.index(b"\0", inicio)].decode("ascii")

    def importacoes(self):
        nomes = []
        rva, _ = self._diretorios[1]
        while rva:
            nome = struct.unpack_from("<12xI", self.dados, self._deslocamento(rva))[0]
            if not nome:
                break
            nomes.append(self._texto_c(nome))
            rva += 20
        rva, _ = self._diretorios[13]  # importações de carga adiada
        while rva:
            nome = struct.unpack_from("<4xI", self.dados, self._deslocamento(rva))[0]
            if not nome:
                break
            nomes.append(self._texto_c(nome))
            rva += 32
        return nomes

    def recursos(self):
        """{(tipo, nome): dados}, com a primeira língua de cada um; os nomes
        são números ou textos em maiúsculas."""
        base_rva, _ = self._diretorios[2]
        if not base_rva:
            return {}
        base = self._deslocamento(base_rva)

        def entradas(deslocamento):
            nomeadas, numeradas = struct.unpack_from("<12xHH", self.dados, base + deslocamento)
            for i in range(nomeadas + numeradas):
                nome, alvo = struct.unpack_from("<II", self.dados, base + deslocamento + 16 + 8 * i)
                if nome & 0x80000000:
                    inicio = base + (nome & 0x7FFFFFFF)
                    tamanho = struct.unpack_from("<H", self.dados, inicio)[0]
                    nome = self.dados[inicio + 2:inicio + 2 + 2 * tamanho].decode("utf-16-le")
                yield nome, alvo

        saida = {}
        for tipo, alvo_tipo in entradas(0):
            for nome, alvo_nome in entradas(alvo_tipo & 0x7FFFFFFF):
                _, alvo_lingua = next(entradas(alvo_nome & 0x7FFFFFFF))
                rva, tamanho = struct.unpack_from("<II", self.dados, base + alvo_lingua)
                inicio = self._deslocamento(rva)
                saida[(tipo, nome)] = self.dados[inicio:inicio + tamanho]
        return saida


def conferir_subsistema(pe, _opcoes):
    if pe.subsistema != SUBSISTEMA_GUI:
        raise AssertionError(f"subsistema {pe.subsistema}, não o de janelas ({SUBSISTEMA_GUI})")


def conferir_importacoes(pe, _opcoes):
    alheias = sorted({nome.lower() for nome in pe.importacoes()} - DLLS_DO_SISTEMA)
    if alheias:
        raise AssertionError(f"importa DLLs que não são do Windows: {', '.join(alheias)}")


def conferir_manifesto(pe, _opcoes):
    manifestos = [dados for (tipo, _), dados in pe.recursos().items() if tipo == RT_MANIFEST]
    if len(manifestos) != 1:
        raise AssertionError(f"{len(manifestos)} manifestos")
    texto = manifestos[0].decode("utf-8")
    for exigido in (r'name="Microsoft\.Windows\.Common-Controls"\s+version="6\.0\.0\.0"',
                    r"<dpiAwareness[^>]*>\s*PerMonitorV2\b",
                    r'<requestedExecutionLevel\s+level="asInvoker"'):
        if not re.search(exigido, texto):
            raise AssertionError(f"o manifesto não tem {exigido}")


def _valor_de_versao(bloco, chave):
    texto = bloco.decode("utf-16-le", "replace")
    achado = re.search(re.escape(chave) + "\0+([^\0]*)\0", texto)
    return achado.group(1) if achado else None


def conferir_versao(pe, opcoes):
    versoes = [dados for (tipo, _), dados in pe.recursos().items() if tipo == RT_VERSION]
    if len(versoes) != 1:
        raise AssertionError(f"{len(versoes)} blocos de versão")
    esperado = {"FileDescription": opcoes.nome, "ProductName": opcoes.nome, "CompanyName": opcoes.autor,
                "LegalCopyright": opcoes.direitos, "FileVersion": opcoes.versao,
                "ProductVersion": opcoes.versao, "OriginalFilename": "lumiral.exe"}
    obtido = {chave: _valor_de_versao(versoes[0], chave) for chave in esperado}
    if obtido != esperado:
        raise AssertionError(f"versão: esperado {esperado!r}, obtido {obtido!r}")
    fixa = versoes[0].find(struct.pack("<I", 0xFEEF04BD))
    maior, menor, revisao = (int(parte) for parte in opcoes.versao.split("."))
    # FILEVERSION e PRODUCTVERSION, cada um em dois números de 32 bits.
    numeros = struct.unpack_from("<IIII", versoes[0], fixa + 8)
    if numeros != ((maior << 16) | menor, revisao << 16) * 2:
        raise AssertionError(f"números da versão do arquivo e do produto {numeros!r}")


def conferir_versao_imagem(pe, opcoes):
    maior, menor, _ = (int(parte) for parte in opcoes.versao.split("."))
    if pe.versao_imagem != (maior, menor):
        raise AssertionError(f"versão da imagem {pe.versao_imagem[0]}.{pe.versao_imagem[1]}, não {maior}.{menor}")


def conferir_icone(pe, _opcoes):
    recursos = pe.recursos()
    grupos = [nome for (tipo, nome) in recursos if tipo == RT_GROUP_ICON]
    if not grupos:
        raise AssertionError("sem ícone")
    # O Explorer usa o primeiro grupo: os que têm nome vêm antes dos
    # numerados, em ordem alfabética.
    primeiro = sorted(grupos, key=lambda nome: (isinstance(nome, int), nome))[0]
    if primeiro != "AAAA_LUMIRAL":
        raise AssertionError(f"o primeiro ícone é {primeiro!r}")
    grupo = recursos[(RT_GROUP_ICON, primeiro)]
    quantos = struct.unpack_from("<4xH", grupo)[0]
    lados = sorted((struct.unpack_from("<B", grupo, 6 + 14 * i)[0] or 256) for i in range(quantos))
    if lados != [16, 24, 32, 48, 256]:
        raise AssertionError(f"tamanhos do ícone: {lados}")
    for i in range(quantos):
        identificador = struct.unpack_from("<H", grupo, 6 + 14 * i + 12)[0]
        if (RT_ICON, identificador) not in recursos:
            raise AssertionError(f"falta a imagem {identificador} do ícone")


def conferir_carga_dependente(pe, _opcoes):
    rva, tamanho = pe.diretorio(DIRETORIO_CONFIGURACAO_CARGA)
    if not rva:
        raise AssertionError("sem configuração de carga (DependentLoadFlags)")
    posicao = 78 if pe.de_64_bits else 54  # DependentLoadFlags
    inicio = pe.deslocamento(rva)
    proprio = struct.unpack_from("<I", pe.dados, inicio)[0]
    if tamanho != proprio or proprio < posicao + 2:
        raise AssertionError(f"configuração de carga de tamanho {tamanho}/{proprio}")
    bandeiras = struct.unpack_from("<H", pe.dados, inicio + posicao)[0]
    if bandeiras != LOAD_LIBRARY_SEARCH_SYSTEM32:
        raise AssertionError(f"DependentLoadFlags = {bandeiras:#x}, não só a pasta do sistema")


def conferir_windows_minimo(pe, opcoes):
    esperado = (opcoes.windows_minimo, 0)
    for nome, versao in (("do subsistema", pe.versao_subsistema), ("do sistema", pe.versao_sistema)):
        if versao != esperado:
            raise AssertionError(f"versão {nome} {versao[0]}.{versao[1]}, não {esperado[0]}.{esperado[1]}: "
                                 "um Windows mais antigo ignora DependentLoadFlags")


def main():
    argumentos = argparse.ArgumentParser()
    argumentos.add_argument("exe")
    argumentos.add_argument("--versao", required=True)
    argumentos.add_argument("--nome", required=True)
    argumentos.add_argument("--autor", required=True)
    argumentos.add_argument("--direitos", required=True)
    argumentos.add_argument("--windows-minimo", type=int, required=True)
    opcoes = argumentos.parse_args()
    with open(opcoes.exe, "rb") as entrada:
        pe = Pe(entrada.read())
    falhas = 0
    for conferir in (conferir_subsistema, conferir_importacoes, conferir_manifesto, conferir_versao,
                     conferir_versao_imagem, conferir_icone, conferir_carga_dependente, conferir_windows_minimo):
        try:
            conferir(pe, opcoes)
        except AssertionError as erro:
            falhas += 1
            print(f"{opcoes.exe}: {conferir.__name__}: {erro}", file=sys.stderr)
    return 1 if falhas else 0


if __name__ == "__main__":
    sys.exit(main())
