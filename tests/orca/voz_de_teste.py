"""Um speech-dispatcher só do teste: configurado num HOME privado, fala por um
módulo genérico que leva um tempo proporcional ao texto, como uma voz de
verdade, e acrescenta cada texto a `iniciadas.txt` quando ele começa e a
`ouvidas.txt` quando foi dito até o fim (um texto cortado por outra fala é
interrompido no meio e nunca chega a `ouvidas.txt`). Sem áudio.
"""

import os
import subprocess

# Segundos de fala por caractere: o resumo de uma consulta leva uns três.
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
    """Grava a configuração em `casa` e o script do módulo em `pasta`, onde
    ficarão os dois registros."""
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
    """Cada texto falado até o fim, em ordem."""
    return _linhas(os.path.join(pasta, "ouvidas.txt"))


def iniciadas(pasta):
    return _linhas(os.path.join(pasta, "iniciadas.txt"))


def falando():
    """True enquanto o módulo está dizendo alguma coisa."""
    return subprocess.run(["pgrep", "-f", "sintetizador.sh"], stdout=subprocess.DEVNULL).returncode == 0
