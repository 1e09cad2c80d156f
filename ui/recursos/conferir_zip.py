#!/usr/bin/python3
"""Confere o zip da versão para Windows (rodado por scripts/construir-windows.sh
depois de montar um):

    conferir_zip.py ZIP --licenca LICENSE --data SOURCE_DATE_EPOCH

- uma pasta só, com lumiral.exe, LEIA-ME.txt e LICENCAS/;
- LICENCAS/ traz a licença do programa, palavra por palavra a de LICENSE, e
  os textos das licenças de tudo o que vai ligado dentro do lumiral.exe:
  wxWidgets, libcurl, nlohmann/json e o runtime do mingw-w64 (winpthreads),
  cada um com a licença original e o arquivo copyright do Debian;
- LEIA-ME.txt fala de LICENCAS/;
- todo texto tem marca de ordem de bytes e fins de linha do Windows, para que
  qualquer Bloco de Notas mostre os acentos;
- o zip é o mesmo a cada construção: as entradas em ordem, cada uma com a
  data dada (a do changelog, em UTC) e sem campos extras (datas e donos do
  Unix).

Só a biblioteca padrão. Mostra o que falhou e sai com status diferente de
zero; em silêncio quando tudo confere.
"""

import argparse
import sys
import time
import zipfile

BOM = "\ufeff"
COPYRIGHT_DEBIAN = "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"
# Arquivo de LICENCAS/ -> trechos que ele tem de trazer (nas palavras da
# própria licença).
LICENCAS = {
    "wxWidgets.txt": ("wxWindows Library Licence, Version 3.1", "GNU LIBRARY GENERAL PUBLIC LICENSE",
                      "wxWidgets contributors", COPYRIGHT_DEBIAN),
    "libcurl.txt": ("COPYRIGHT AND PERMISSION NOTICE", "Daniel Stenberg", "Upstream-Name: curl",
                    COPYRIGHT_DEBIAN),
    "nlohmann-json.txt": ("Upstream-Name: nlohmann-json", "Niels Lohmann", "Permission is hereby granted",
                          COPYRIGHT_DEBIAN),
    "mingw-w64.txt": ("Upstream-Name: mingw-w64", "Files: mingw-w64-libraries/winpthreads/*", COPYRIGHT_DEBIAN),
}
LICENCA_DO_PROGRAMA = "Lumiral-Acessivel.txt"


def texto_windows(nome, dados, falhas):
    """O texto de um arquivo para Windows, sem a marca de ordem de bytes e com
    os fins de linha do Unix."""
    try:
        texto = dados.decode("utf-8")
    except UnicodeDecodeError:
        falhas.append(f"{nome}: não é UTF-8")
        return ""
    if not texto.startswith(BOM):
        falhas.append(f"{nome}: sem a marca de ordem de bytes")
    if texto.replace("\r\n", "").count("\n"):
        falhas.append(f"{nome}: linhas sem o fim de linha do Windows")
    return texto.removeprefix(BOM).replace("\r\n", "\n")


def conferir_entradas(entradas, data):
    """Ordem, data e campos extras das entradas do zip."""
    falhas = []
    nomes = [entrada.filename for entrada in entradas]
    if nomes != sorted(nomes):
        falhas.append("as entradas não estão em ordem")
    # O zip guarda a data com resolução de 2 segundos.
    esperada = time.gmtime(data - data % 2)[:6]
    fora = [entrada.filename for entrada in entradas if entrada.date_time != esperada]
    if fora:
        falhas.append(f"com outra data que {time.strftime('%Y-%m-%d %H:%M:%S', time.gmtime(data))}: {fora[0]}"
                      f" (e mais {len(fora) - 1})")
    extras = [entrada.filename for entrada in entradas if entrada.extra]
    if extras:
        falhas.append(f"com campos extras: {extras[0]} (e mais {len(extras) - 1})")
    return falhas


def conferir(caminho_zip, caminho_licenca, data):
    falhas = []
    with zipfile.ZipFile(caminho_zip) as arquivo:
        falhas += conferir_entradas(arquivo.infolist(), data)
        nomes = [nome for nome in arquivo.namelist() if not nome.endswith("/")]
        pastas = {nome.split("/", 1)[0] for nome in nomes}
        if len(pastas) != 1:
            return [f"o zip deveria ter uma pasta só, tem {sorted(pastas)}"]
        pasta = pastas.pop() + "/"
        exigidos = ["lumiral.exe", "LEIA-ME.txt", "LICENCAS/" + LICENCA_DO_PROGRAMA] + \
            ["LICENCAS/" + nome for nome in LICENCAS]
        faltam = [nome for nome in exigidos if pasta + nome not in nomes]
        if faltam:
            return [f"faltam no zip: {', '.join(faltam)}"]

        def ler(nome):
            return texto_windows(nome, arquivo.read(pasta + nome), falhas)

        with open(caminho_licenca, encoding="utf-8") as licenca:
            if ler("LICENCAS/" + LICENCA_DO_PROGRAMA) != licenca.read():
                falhas.append(f"LICENCAS/{LICENCA_DO_PROGRAMA} não é o texto de LICENSE")
        for nome, trechos in LICENCAS.items():
            texto = ler("LICENCAS/" + nome)
            for trecho in trechos:
                if trecho not in texto:
                    falhas.append(f"LICENCAS/{nome} não traz \"{trecho}\"")
        if "LICENCAS" not in ler("LEIA-ME.txt"):
            falhas.append("LEIA-ME.txt não fala da pasta LICENCAS")
    return falhas


def main():
    argumentos = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    argumentos.add_argument("zip")
    argumentos.add_argument("--licenca", required=True, help="o LICENSE do projeto")
    argumentos.add_argument("--data", type=int, required=True, help="a data de cada entrada (SOURCE_DATE_EPOCH)")
    opcoes = argumentos.parse_args()
    falhas = conferir(opcoes.zip, opcoes.licenca, opcoes.data)
    for falha in falhas:
        print(f"{opcoes.zip}: {falha}", file=sys.stderr)
    return 1 if falhas else 0


if __name__ == "__main__":
    sys.exit(main())
