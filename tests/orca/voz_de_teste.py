"""A speech-dispatcher of a test's own: configured in a private HOME, it
speaks through a generic module that takes time in proportion to the text,
as a real voice does, and appends each text to `iniciadas.txt` when it begins
and to `ouvidas.txt` once it has been said to the end (a text cut off by other
speech is killed in the middle and never reaches `ouvidas.txt`). No audio.
"""

import os
import subprocess

# Seconds of speech per character: the summary of a lookup takes about three.
SEGUNDOS_POR_CARACTERE = "0.02"

_SINTETIZADOR = """#!/bin/sh
printf '%s\\n' "$1" >> "{pasta}/iniciadas.txt"
sleep "$(awk -v n="${{#1}}" 'BEGIN {{ print n * {por_caractere} }}')"
printf '%s\\n' "$1" >> "{pasta}/ouvidas.txt"
"""


def escrever(caminho, texto, modo=0o644):
    os.makedirs(os.path.dirname(caminho), exist_ok=True)
    with open(caminho, "w", encoding="utf-8") as saida:
        saida.write(texto)
    os.chmod(caminho, modo)


def preparar(pasta, casa):
    """Writes the configuration under `casa` and the module's script in
    `pasta`, where the two records will be."""
    sintetizador = os.path.join(pasta, "sintetizador.sh")
    escrever(sintetizador, _SINTETIZADOR.format(pasta=pasta, por_caractere=SEGUNDOS_POR_CARACTERE), 0o755)
    config = os.path.join(casa, ".config", "speech-dispatcher")
    escrever(os.path.join(config, "speechd.conf"),
             'AudioOutputMethod "libao"\n'
             'AddModule "textlog" "sd_generic" "textlog.conf"\n'
             'DefaultModule textlog\n'
             'DefaultLanguage "pt-BR"\n')
    escrever(os.path.join(config, "modules", "textlog.conf"),
             f'GenericExecuteSynth "{sintetizador} \'$DATA\'"\n'
             'GenericLanguage "pt" "pt" "utf-8"\n'
             'GenericLanguage "pt-BR" "pt" "utf-8"\n'
             'AddVoice "pt" "MALE1" "pt"\n'
             'AddVoice "pt-BR" "MALE1" "pt"\n')
    escrever(os.path.join(casa, ".libao"), "default_driver=null\n")


def _linhas(caminho):
    try:
        with open(caminho, "rb") as entrada:
            return entrada.read().decode("utf-8", "replace").split("\n")[:-1]
    except FileNotFoundError:
        return []


def ouvidas(pasta):
    """Every text spoken to the end, in order."""
    return _linhas(os.path.join(pasta, "ouvidas.txt"))


def iniciadas(pasta):
    return _linhas(os.path.join(pasta, "iniciadas.txt"))


def falando():
    """True while the module is saying something."""
    return subprocess.run(["pgrep", "-f", "sintetizador.sh"], stdout=subprocess.DEVNULL).returncode == 0
