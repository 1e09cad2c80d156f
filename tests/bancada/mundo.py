"""O mundo à parte em que um teste roda, cada peça iniciada por uma função:

- um namespace de rede e de montagem só dele (unshare), com a interface de
  loopback ligada e um arquivo hosts próprio montado sobre /etc/hosts, que
  manda o nome do serviço de geolocalização para 127.0.0.1, onde o serviço
  falso escuta na porta 80;
- um HOME e um XDG_RUNTIME_DIR próprios;
- uma tela X própria (Xvfb, num número que ele mesmo escolhe) e, nela, o
  gerenciador de janelas, para que o fechamento pelo gerenciador e o Alt+F4
  funcionem como num desktop; opcionalmente com margens, que fazem as vezes
  de um painel do desktop (_NET_WORKAREA);
- um barramento de sessão D-Bus próprio e o barramento de acessibilidade
  sobre ele.

Cada função que inicia um processo o acrescenta à lista `processos` dada,
que encerrar_processos (de comum) para na ordem inversa.
"""

import os
import re
import subprocess
import sys
import tempfile

from .comum import Falha, esperar, ler_linha, parar, rodar

SEM_BANCADA = 77  # o SKIP_RETURN_CODE do ctest: aqui não se cria namespace

HOST_SERVICO = "ip-api.com"
TELA_PADRAO = "1280x1024"
_MARCA_DENTRO = "LUMIRAL_BANCADA_DENTRO"
_LANCADOR_ACESSIBILIDADE = "/usr/libexec/at-spi-bus-launcher"
_CONFIGURACAO_OPENBOX = "/etc/xdg/openbox/rc.xml"


def entrar_no_namespace(opcoes=(), envoltorio=(), ambiente=None):
    """Roda este mesmo script de novo dentro de um namespace novo de rede e
    de montagem e termina com o status dele; volta na hora quando já está
    dentro. `opcoes` são mais opções do unshare, `envoltorio` um comando que
    roda o script e `ambiente` o ambiente dele (por padrão, este)."""
    if os.environ.get(_MARCA_DENTRO) == "1":
        return
    comando = ["unshare", "--net", "--mount", *opcoes, "--fork"]
    if os.geteuid() != 0:
        comando.append("--map-root-user")
    sonda = subprocess.run(comando + ["true"], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if sonda.returncode != 0:
        print(f"sem namespace privado aqui ({sonda.stderr.strip()}): teste pulado")
        sys.exit(SEM_BANCADA)
    ambiente = dict(os.environ if ambiente is None else ambiente, **{_MARCA_DENTRO: "1"})
    sys.exit(subprocess.run(comando + [*envoltorio, sys.executable] + sys.argv, env=ambiente).returncode)


def envoltorio(*opcoes):
    """O comando que roda outro sob a bancada da linha de comando com estas
    opções: para o `envoltorio` de entrar_no_namespace."""
    return (sys.executable, os.path.dirname(os.path.abspath(__file__)), *opcoes, "--")


def ambiente_grafico(display):
    """O ambiente de um programa na tela privada `display`: sem o barramento
    de sessão do mundo de fora (daqui ele não é alcançável), sem barramento
    de acessibilidade, sem daemon de configurações."""
    ambiente = {chave: valor for chave, valor in os.environ.items()
                if chave not in ("DBUS_SESSION_BUS_ADDRESS", "LUMIRAL_TESTE_FALA_ARQUIVO", _MARCA_DENTRO)}
    ambiente.update(DISPLAY=display, NO_AT_BRIDGE="1", GSETTINGS_BACKEND="memory")
    return ambiente


def casa_privada(pasta):
    """Um HOME e um XDG_RUNTIME_DIR novos dentro de `pasta` (casa/ e
    run/, só do dono), para que nada do usuário (configurações,
    soquetes, o servidor de fala dele) seja achado nem tocado: as variáveis
    que os apontam, com as pastas XDG dentro da casa."""
    casa = os.path.join(pasta, "casa")
    tempo = os.path.join(pasta, "run")
    for caminho in (casa, tempo):
        os.makedirs(caminho, mode=0o700, exist_ok=True)
    return {
        "HOME": casa,
        "XDG_RUNTIME_DIR": tempo,
        "XDG_CONFIG_HOME": os.path.join(casa, ".config"),
        "XDG_DATA_HOME": os.path.join(casa, ".local", "share"),
        "XDG_CACHE_HOME": os.path.join(casa, ".cache"),
    }


def preparar_rede(pasta):
    """Dentro de um namespace privado: loopback ligada e o nome do serviço em
    127.0.0.1, por um arquivo hosts próprio em `pasta`."""
    subprocess.run(["ip", "link", "set", "lo", "up"], check=True, timeout=10)
    hosts = os.path.join(pasta, "hosts")
    with open(hosts, "w") as saida:
        saida.write(f"127.0.0.1 localhost\n127.0.0.1 {HOST_SERVICO}\n::1 localhost\n")
    # As montagens do namespace são privadas: esta acaba junto com ele.
    subprocess.run(["mount", "--bind", hosts, "/etc/hosts"], check=True, timeout=10)


def _com_profundidade(tela):
    """O tamanho da tela com a profundidade de cor, se faltar: 1280x1024 -> 1280x1024x24."""
    return tela if tela.count("x") == 2 else f"{tela}x24"


def iniciar_xvfb(processos, tela=TELA_PADRAO, tentativas=3):
    """Um Xvfb que escolhe sozinho um número de tela livre, em `processos`;
    devolve o nome da tela (":N"). Várias bancadas começando juntas podem
    buscar o mesmo número, e a que perde termina: ela é iniciada de novo,
    algumas vezes no máximo."""
    for tentativa in range(1, tentativas + 1):
        leitura, escrita = os.pipe()
        with tempfile.TemporaryFile() as erros:
            xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(escrita), "-screen", "0", _com_profundidade(tela),
                                     "-nolisten", "tcp", "-noreset"],
                                    pass_fds=[escrita], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                    stderr=erros)
            os.close(escrita)
            try:
                with os.fdopen(leitura, "rb", buffering=0) as numero:
                    display = ":" + ler_linha(numero, 20, "o número da tela do Xvfb")
            except Falha as falha:
                parar(xvfb)
                erros.seek(0)
                if tentativa == tentativas:
                    raise Falha(f"{falha}; o Xvfb disse: {erros.read().decode('utf-8', 'replace')[-2000:]}")
                continue
        processos.append(xvfb)
        return display


def area_de_trabalho(ambiente=None):
    """A área de trabalho da tela (_NET_WORKAREA): x, y, largura e altura;
    zeros enquanto nenhum gerenciador de janelas a definiu."""
    codigo, saida = rodar("xprop", "-root", "_NET_WORKAREA", ambiente=ambiente)
    numeros = [int(n) for n in re.findall(r"\d+", saida.partition("=")[2])] if codigo == 0 else []
    return tuple(numeros[:4]) if len(numeros) >= 4 else (0, 0, 0, 0)


def _margens(margem):
    """As margens do openbox (cima, baixo, esquerda, direita) de `margem`:
    um número, só a de baixo, como um painel embaixo; ou as quatro."""
    return (0, margem, 0, 0) if isinstance(margem, int) else tuple(margem)


def _configurar_margens(pasta, margem):
    """Grava em `pasta` a configuração do Debian com estas margens; devolve o arquivo."""
    with open(_CONFIGURACAO_OPENBOX, encoding="utf-8") as entrada:
        configuracao = entrada.read()
    cima, baixo, esquerda, direita = _margens(margem)
    configuracao, trocas = re.subn(r"<margins>.*?</margins>",
                                   f"<margins><top>{cima}</top><bottom>{baixo}</bottom><left>{esquerda}</left>"
                                   f"<right>{direita}</right></margins>", configuracao, flags=re.S)
    if trocas != 1:
        raise Falha(f"o {_CONFIGURACAO_OPENBOX} do openbox não tem <margins>")
    arquivo = os.path.join(pasta, "openbox-rc.xml")
    with open(arquivo, "w", encoding="utf-8") as saida:
        saida.write(configuracao)
    return arquivo


def _area_com_margens(ambiente, margem):
    """A área de trabalho que as margens deixam na tela: x, y, largura, altura."""
    largura, altura = _tamanho_da_tela(ambiente)
    cima, baixo, esquerda, direita = _margens(margem)
    return esquerda, cima, largura - esquerda - direita, altura - cima - baixo


def iniciar_ate_gerenciar(processos, comando, ambiente, nome, limite):
    """Inicia em `processos` o gerenciador de janelas `comando` e volta
    quando ele anuncia que gerencia a tela (o wmctrl o encontra)."""
    gerenciador = subprocess.Popen(comando, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL, env=ambiente)
    processos.append(gerenciador)

    def pronto():
        if gerenciador.poll() is not None:
            raise Falha(f"o {nome} terminou ({gerenciador.returncode}) antes de ficar pronto")
        return rodar("wmctrl", "-m", ambiente=ambiente)[0] == 0

    esperar(pronto, limite, f"o {nome}")


def iniciar_openbox(processos, ambiente, margem=None, pasta=None):
    """O openbox na tela de `ambiente` (seu DISPLAY), em `processos`, pronto
    quando o wmctrl o encontra. Com `margem` (como em _margens), a área de
    trabalho perde essas margens, como perde para um painel do desktop: a
    configuração do Debian é copiada para `pasta` com elas, e a espera vai
    até a área de trabalho ficar do tamanho que elas deixam."""
    comando = ["openbox", "--sm-disable"]
    if margem is not None:
        comando += ["--config-file", _configurar_margens(pasta, margem)]
    iniciar_ate_gerenciar(processos, comando, ambiente, "openbox", 20)
    if margem is not None:
        esperada = _area_com_margens(ambiente, margem)
        esperar(lambda: area_de_trabalho(ambiente) == esperada, 10, f"a área de trabalho do openbox {esperada}")


def iniciar_gerenciador_de_janelas(processos, ambiente, margem=None, pasta=None, iniciar_gerenciador=None):
    """O gerenciador de janelas da tela de `ambiente`, em `processos`, pronto
    para receber janelas: o openbox, como em iniciar_openbox, ou o que
    `iniciar_gerenciador(processos, ambiente)` inicia no lugar dele."""
    if iniciar_gerenciador:
        iniciar_gerenciador(processos, ambiente)
    else:
        iniciar_openbox(processos, ambiente, margem, pasta)


def mudar_margens(ambiente, pasta, margem):
    """Dá ao openbox já iniciado com margens (iniciar_openbox) estas outras,
    como um painel do desktop que aparece, some ou muda de tamanho; volta
    quando a área de trabalho mudou."""
    _configurar_margens(pasta, margem)
    codigo, saida = rodar("openbox", "--reconfigure", ambiente=ambiente)
    if codigo != 0:
        raise Falha(f"openbox --reconfigure: {saida}")
    esperada = _area_com_margens(ambiente, margem)
    esperar(lambda: area_de_trabalho(ambiente) == esperada, 10, f"a área de trabalho {esperada}")


def _tamanho_da_tela(ambiente):
    codigo, saida = rodar("xwininfo", "-root", ambiente=ambiente)
    medida = lambda nome: re.search(rf"{nome}:\s+(\d+)", saida) if codigo == 0 else None  # noqa: E731
    if not (medida("Width") and medida("Height")):
        raise Falha(f"o xwininfo não deu o tamanho da tela: {saida}")
    return int(medida("Width").group(1)), int(medida("Height").group(1))


def iniciar_tela(processos, ambiente, tela=TELA_PADRAO, margem=None, recursos_x=None, pasta=None,
                 iniciar_gerenciador=None):
    """Uma tela privada do tamanho `tela` com o gerenciador de janelas nela
    (iniciar_gerenciador_de_janelas); os dois entram em `processos`. Devolve
    o nome da tela, também posto como DISPLAY deste processo;
    `ambiente(display)` dá o ambiente do openbox para esse nome.
    `recursos_x` (o texto que o xrdb gravaria, como "Xft.dpi:\\t192\\n") vai
    para os recursos da tela antes do openbox, que os lê ao começar, como o
    GTK ao se conectar; `margem`, `pasta` e `iniciar_gerenciador`, como em
    iniciar_gerenciador_de_janelas."""
    display = iniciar_xvfb(processos, tela)
    os.environ["DISPLAY"] = display
    ambiente_openbox = ambiente(display)
    if recursos_x:
        subprocess.run(["xprop", "-root", "-f", "RESOURCE_MANAGER", "8s", "-set", "RESOURCE_MANAGER", recursos_x],
                       check=True, timeout=20, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       env=ambiente_openbox)
    iniciar_gerenciador_de_janelas(processos, ambiente_openbox, margem, pasta, iniciar_gerenciador)
    return display


def iniciar_sessao_dbus(processos, ambiente=None):
    """Um barramento de sessão D-Bus próprio, em `processos`; devolve o seu endereço."""
    leitura, escrita = os.pipe()
    barramento = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--nopidfile",
                                   f"--print-address={escrita}"],
                                  pass_fds=[escrita], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL, env=ambiente)
    processos.append(barramento)
    os.close(escrita)
    with os.fdopen(leitura, "rb", buffering=0) as endereco:
        return ler_linha(endereco, 20, "o endereço do barramento de sessão")


def iniciar_barramento_acessivel(processos, ambiente):
    """O barramento de acessibilidade sobre o barramento de sessão de
    `ambiente`, em `processos`; devolve o seu endereço, quando o barramento
    de sessão já o dá."""
    lancador = subprocess.Popen([_LANCADOR_ACESSIBILIDADE, "--launch-immediately"], stdin=subprocess.DEVNULL,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=ambiente)
    processos.append(lancador)

    def endereco():
        codigo, saida = rodar("dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                                  "org.a11y.Bus.GetAddress", ambiente=ambiente)
        achado = re.search(r'string "(.*)"', saida) if codigo == 0 else None
        if not achado and lancador.poll() is not None:
            raise Falha(f"o {_LANCADOR_ACESSIBILIDADE} terminou ({lancador.returncode}) sem dar o endereço")
        return achado.group(1) if achado else None

    return esperar(endereco, 20, "o barramento de acessibilidade")


def iniciar_servico(executavel, registro, *opcoes):
    """O serviço falso na porta 80 da loopback do namespace, gravando em
    `registro` a linha de cada pedido; devolve o processo quando ele escuta."""
    servico = subprocess.Popen([executavel, "--porta", "80", "--endereco", "127.0.0.1",
                                "--registro", registro, *opcoes],
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    try:
        pronto = ler_linha(servico.stdout, 20, "o serviço falso")
    except Falha:
        servico.kill()
        servico.wait()
        raise
    if pronto != "pronto 80":
        servico.kill()
        servico.wait()
        raise Falha(f"o serviço falso disse {pronto!r}")
    return servico
