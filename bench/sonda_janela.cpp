// A sonda: mede o programa de verdade, sem mudar nada nele, de fora, numa tela
// X. Subcomandos:
//
//   inicio [--rodadas N] [--aquecimento N] [--padrao NOME] [--base NOME]
//          [--meta-razao R] [--meta-mib M] [--carregador CAMINHO] [--capturas PASTA]
//          [--titulo T] NOME=CAMINHO...
//       exec -> janela de primeiro nível mapeada, VmRSS e os pixels da janela
//       1 s depois, para cada programa por vez, rodada após rodada (a ordem
//       gira). O último programa é medido contra o padrão (--padrao; sem a
//       opção, o primeiro: o piso justo), com cuja janela a dele tem de
//       coincidir byte a byte (com uma das imagens que a janela do padrão
//       mostrou em alguma rodada: um cursor pode piscar); --base nomeia uma
//       janela vazia para uma segunda coluna de razões; uma meta 0 é meta
//       nenhuma. --carregador inicia cada programa por um carregador (o Wine);
//       --capturas grava ali a última imagem de cada janela como NOME.ppm.
//   consulta --programa P --fala F --corpo C --ip IP [--rodadas N] [--consultas K] [--rotulo T]
//            [--comparar NOME=P2]
//       Enter -> o resumo falado, o que a janela faz logo depois de preencher
//       os dez campos do resultado; o curl buscando a mesma URL se alterna com
//       ele, e também P2, outra construção do programa (também com a
//       biblioteca de fala gravadora ao lado), quando dada.
//   resposta --programa P --fala F --ip IP [--duracao-ms D] [--intervalo-ms I]
//       idas e voltas de _NET_WM_PING, com a janela ociosa e enquanto uma
//       consulta fica pendurada.
//   fechamento --programa P --fala F --ip IP [--rodadas N]
//       pedido de fechar -> fim do processo enquanto uma consulta fica
//       pendurada (precisa de um gerenciador de janelas na tela).
//
// P é uma cópia do programa com a biblioteca de fala gravadora ao lado; F, o
// arquivo em que essa biblioteca escreve; C, o corpo com que o serviço falso
// responde.
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <X11/keysym.h>

#include "bench/estatistica.h"
#include "bench/falas_observadas.h"
#include "bench/observador_x.h"
#include "bench/processo.h"
#include "bench/relogio.h"
#include "lookup/consulta_interna.h"
#include "lookup/validar_ip.h"
#include "tests/textos_esperados.h"

namespace lumiral::desempenho {

namespace {

constexpr double LIMITE_JANELA_MS = 20000;
constexpr double LIMITE_FALA_MS = 5000;
/// O tempo-limite da própria consulta mais uma margem.
constexpr double LIMITE_CONSULTA_MS = (REQUEST_TIMEOUT_SECONDS + 5) * 1000.0;
constexpr double LIMITE_FIM_MS = 15000;
constexpr double ESPERA_MEMORIA_MS = 1000;
constexpr double PAUSA_ENTRE_EXECUCOES_MS = 200;
constexpr double PAUSA_ENTRE_CONSULTAS_MS = 50;
/// Da saudação ao primeiro Enter: muito menos do que qualquer pessoa leva para
/// digitar um endereço, mais do que o programa precisa para ter o cliente HTTP
/// pronto. Curta também porque o tempo que a máquina ficou ociosa aparece no
/// pedido seguinte: depois de meio segundo, alguns milissegundos a mais numa
/// VM, tanto para a primeira consulta quanto para as seguintes.
constexpr double PAUSA_ANTES_DA_PRIMEIRA_MS = 100;
/// Quanto a primeira consulta de uma execução pode ser mais lenta que a de
/// outra construção.
constexpr double LIMITE_PRIMEIRA_CONSULTA_MS = 20;
/// Quanto a primeira consulta de uma execução pode ser mais lenta que as
/// seguintes: o cliente HTTP já está pronto quando alguém consegue apertar
/// Enter.
constexpr double LIMITE_PRIMEIRA_SOBRE_SEGUINTES_MS = 2;
/// Quanto uma consulta seguinte pode somar ao próprio pedido do curl
/// (time_total).
constexpr double LIMITE_SEGUINTES_SOBRE_CURL_MS = 5;
/// Depois de "Consultando", antes de medir: a essa altura a linha de execução
/// da consulta com certeza está esperando.
constexpr double PAUSA_CONSULTA_PENDENTE_MS = 200;

struct Opcoes {
    std::map<std::string, std::string> nomeadas;
    std::vector<std::string> posicionais;

    std::string texto(const std::string& nome, const std::string& padrao = "") const {
        const auto it = nomeadas.find(nome);
        if (it != nomeadas.end()) return it->second;
        if (padrao.empty()) throw std::runtime_error("falta a opção --" + nome);
        return padrao;
    }
    double numero(const std::string& nome, double padrao) const {
        const auto it = nomeadas.find(nome);
        return it == nomeadas.end() ? padrao : std::stod(it->second);
    }
};

Opcoes _ler_opcoes(int argc, char** argv) {
    Opcoes opcoes;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--", 0) == 0) {
            if (i + 1 >= argc) throw std::runtime_error("a opção " + arg + " precisa de um valor");
            opcoes.nomeadas[arg.substr(2)] = argv[++i];
        } else {
            opcoes.posicionais.push_back(arg);
        }
    }
    return opcoes;
}

std::string _ler_arquivo(const std::string& caminho) {
    std::ifstream entrada(caminho, std::ios::binary);
    if (!entrada) throw std::runtime_error("não foi possível ler " + caminho);
    return {std::istreambuf_iterator<char>(entrada), std::istreambuf_iterator<char>()};
}

std::string _meta(bool cumprida) { return cumprida ? "cumprida" : "NÃO cumprida"; }

// ---------------------------------------------------------------------------
// Um programa iniciado para uma medição: janela mapeada, saudação falada, foco
// do teclado dado.

struct ProgramaAberto {
    std::unique_ptr<FalasObservadas> falas;
    std::unique_ptr<Processo> processo;
    Window janela = 0;
};

FalaVista _esperar_fala(FalasObservadas& falas, std::string_view esperada, double limite_ms) {
    const auto fala = falas.proxima(limite_ms);
    if (!fala) throw std::runtime_error("o programa não falou \"" + std::string(esperada) + "\" a tempo");
    if (fala->texto != esperada) {
        throw std::runtime_error("esperava a fala \"" + std::string(esperada) + "\", veio \"" + fala->texto + "\"");
    }
    return *fala;
}

/// Inicia `programa` (por padrão, o de --programa) e espera até ele estar
/// pronto.
ProgramaAberto _abrir_programa(ObservadorX& x, const Opcoes& opcoes, const std::string& programa = "") {
    ProgramaAberto aberto;
    const std::string arquivo_fala = opcoes.texto("fala");
    aberto.falas = std::make_unique<FalasObservadas>(arquivo_fala);
    x.descartar_eventos();
    aberto.processo = std::make_unique<Processo>(
        std::vector<std::string>{programa.empty() ? opcoes.texto("programa") : programa},
        std::vector<std::string>{"LUMIRAL_TESTE_FALA_ARQUIVO=" + arquivo_fala});
    aberto.janela = x.esperar_janela_mapeada(aberto.processo->pid(), LIMITE_JANELA_MS);
    if (!aberto.janela) throw std::runtime_error("a janela do programa não apareceu");
    // A saudação vem depois que o foco está no campo de endereço.
    _esperar_fala(*aberto.falas, teste::esperado::SAUDACAO, LIMITE_FALA_MS);
    if (!x.dar_foco(aberto.janela, LIMITE_FALA_MS)) throw std::runtime_error("a janela não recebeu o foco");
    return aberto;
}

/// Digita o endereço e aperta Enter; retorna quando "Consultando" é falado.
FalaVista _iniciar_consulta(ObservadorX& x, ProgramaAberto& aberto, const std::string& ip) {
    x.digitar(ip);
    x.tecla(XK_Return);
    return _esperar_fala(*aberto.falas, teste::esperado::CONSULTANDO, LIMITE_FALA_MS);
}

// ---------------------------------------------------------------------------
// 1. Início

struct Alvo {
    std::string nome, caminho;
    std::vector<double> inicio_ms, rss_mib;
    std::map<std::string, long> mapeamentos;  // da última rodada
    /// As imagens da janela 1 s depois de mapeada: cada imagem distinta uma
    /// vez (um cursor pode piscar), e qual delas cada rodada mostrou.
    std::vector<ImagemJanela> imagens;
    std::vector<std::size_t> imagem_da_rodada;

    void guardar_imagem(ImagemJanela imagem) {
        auto igual = std::find(imagens.begin(), imagens.end(), imagem);
        if (igual == imagens.end()) igual = imagens.insert(imagens.end(), std::move(imagem));
        imagem_da_rodada.push_back(static_cast<std::size_t>(igual - imagens.begin()));
    }
    const ImagemJanela& ultima_imagem() const { return imagens.at(imagem_da_rodada.back()); }
};

/// Quantas rodadas de `alvo` mostraram, byte a byte, uma das imagens que
/// `padrao` mostrou em alguma rodada.
int _rodadas_com_imagem_do_padrao(const Alvo& alvo, const Alvo& padrao) {
    int iguais = 0;
    for (const std::size_t i : alvo.imagem_da_rodada) {
        const ImagemJanela& imagem = alvo.imagens[i];
        iguais += !imagem.vazia() && std::find(padrao.imagens.begin(), padrao.imagens.end(), imagem) != padrao.imagens.end();
    }
    return iguais;
}

/// Bibliotecas compartilhadas mapeadas: as do Linux (.so) e, no Wine, as do
/// Windows (.dll).
int _bibliotecas(const std::map<std::string, long>& mapeamentos, const char* extensao) {
    int quantas = 0;
    for (const auto& [nome, rss] : mapeamentos) {
        std::string minusculo = nome;
        std::transform(minusculo.begin(), minusculo.end(), minusculo.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        quantas += minusculo.find(extensao) != std::string::npos;
    }
    return quantas;
}

void _medir_uma_partida(ObservadorX& x, Alvo& alvo, const std::string& carregador, bool guardar) {
    std::vector<std::string> comando;
    if (!carregador.empty()) comando.push_back(carregador);
    comando.push_back(alvo.caminho);
    x.descartar_eventos();
    const double inicio = agora_ms();
    Processo processo(comando);
    const Window janela = x.esperar_janela_mapeada(processo.pid(), LIMITE_JANELA_MS);
    const double mapeada = agora_ms();
    if (!janela) throw std::runtime_error(alvo.nome + ": a janela não apareceu");
    x.esperar(ESPERA_MEMORIA_MS);
    const long rss = processo.vmrss_kib();
    auto mapeamentos = processo.rss_por_mapeamento();
    ImagemJanela imagem = x.capturar(janela);
    processo.terminar();
    if (guardar) {
        alvo.inicio_ms.push_back(mapeada - inicio);
        alvo.rss_mib.push_back(rss / 1024.0);
        alvo.mapeamentos = std::move(mapeamentos);
        alvo.guardar_imagem(std::move(imagem));
    }
    x.esperar(PAUSA_ENTRE_EXECUCOES_MS);
}

void _imprimir_diferenca_de_memoria(const Alvo& de, const Alvo& para) {
    std::map<std::string, long> diferenca;
    for (const auto& [nome, kib] : para.mapeamentos) diferenca[nome] += kib;
    for (const auto& [nome, kib] : de.mapeamentos) diferenca[nome] -= kib;
    std::vector<std::pair<std::string, long>> ordem(diferenca.begin(), diferenca.end());
    std::sort(ordem.begin(), ordem.end(),
              [](const auto& a, const auto& b) { return std::labs(a.second) > std::labs(b.second); });
    std::set<std::string> novas;
    long kib_novas = 0;
    for (const auto& [nome, kib] : para.mapeamentos) {
        if (nome.find(".so") != std::string::npos && !de.mapeamentos.count(nome)) {
            novas.insert(nome);
            kib_novas += kib;
        }
    }
    std::printf("  onde está a diferença %s − %s (RSS por mapeamento, última rodada):\n", para.nome.c_str(),
                de.nome.c_str());
    const std::size_t mostrar = std::min<std::size_t>(8, ordem.size());
    for (std::size_t i = 0; i < mostrar && ordem[i].second != 0; ++i) {
        std::printf("    %+8.1f MiB  %s\n", ordem[i].second / 1024.0, ordem[i].first.c_str());
    }
    std::printf("    %zu bibliotecas a mais, com %.1f MiB residentes", novas.size(), kib_novas / 1024.0);
    if (!novas.empty()) {
        std::string lista;
        for (const auto& nome : novas) lista += (lista.empty() ? "" : " ") + nome;
        std::printf(": %s", lista.c_str());
    }
    std::printf("\n");
}

std::size_t _indice(const std::vector<Alvo>& alvos, const std::string& nome) {
    for (std::size_t i = 0; i < alvos.size(); ++i) {
        if (alvos[i].nome == nome) return i;
    }
    throw std::runtime_error("nenhum programa se chama " + nome);
}

int medir_inicio(const Opcoes& opcoes) {
    std::vector<Alvo> alvos;
    for (const auto& par : opcoes.posicionais) {
        const auto igual = par.find('=');
        if (igual == std::string::npos) throw std::runtime_error("esperava NOME=CAMINHO, veio " + par);
        alvos.push_back({par.substr(0, igual), par.substr(igual + 1), {}, {}, {}, {}, {}});
    }
    if (alvos.size() < 2) throw std::runtime_error("inicio precisa de um piso e do programa");
    const int rodadas = static_cast<int>(opcoes.numero("rodadas", 10));
    const int aquecimento = static_cast<int>(opcoes.numero("aquecimento", 1));
    const std::string carregador = opcoes.nomeadas.count("carregador") ? opcoes.texto("carregador") : "";
    // O padrão (o piso justo) é o primeiro programa, a não ser que outro seja
    // nomeado; o programa medido contra ele é o último; uma janela vazia pode
    // ser nomeada como segunda referência.
    const std::size_t padrao = opcoes.nomeadas.count("padrao") ? _indice(alvos, opcoes.texto("padrao")) : 0;
    const std::size_t programa = alvos.size() - 1;
    const bool com_base = opcoes.nomeadas.count("base") > 0;
    const std::size_t base = com_base ? _indice(alvos, opcoes.texto("base")) : padrao;
    if (padrao == programa || base == programa) throw std::runtime_error("o último programa é o medido");

    ObservadorX x;
    for (int r = -aquecimento; r < rodadas; ++r) {
        const bool guardar = r >= 0;
        for (std::size_t i = 0; i < alvos.size(); ++i) {
            _medir_uma_partida(x, alvos[(i + static_cast<std::size_t>(r + aquecimento)) % alvos.size()], carregador,
                               guardar);
        }
    }

    std::printf("%s: exec → janela principal mapeada; VmRSS 1 s depois\n",
                opcoes.texto("titulo", "1. Início").c_str());
    std::printf("   %d rodadas alternadas após %d de aquecimento; Xvfb sem gerenciador de janelas%s\n", rodadas,
                aquecimento, carregador.empty() ? "" : ("; cada programa por " + carregador).c_str());
    imprimir_cabecalho("ms");
    std::vector<Resumo> tempos, memorias;
    for (const auto& alvo : alvos) tempos.push_back(resumir(alvo.inicio_ms));
    for (const auto& alvo : alvos) memorias.push_back(resumir(alvo.rss_mib));
    for (std::size_t i = 0; i < alvos.size(); ++i) imprimir_resumo(alvos[i].nome + " início", tempos[i]);
    imprimir_cabecalho("MiB");
    for (std::size_t i = 0; i < alvos.size(); ++i) imprimir_resumo(alvos[i].nome + " VmRSS", memorias[i]);

    // A tabela do início: cada programa contra a janela vazia e contra o piso
    // justo (razões das medianas, diferença das medianas do VmRSS), as
    // bibliotecas que ele mapeia e se a janela dele mostrou, byte a byte, o
    // mesmo que a do piso justo, 1 s depois de mapeada.
    const std::string& nome_padrao = alvos[padrao].nome;
    bool com_dll = false;  // programas do Windows, no Wine
    for (const auto& alvo : alvos) com_dll = com_dll || _bibliotecas(alvo.mapeamentos, ".dll") > 0;
    std::printf("\n  %s", preencher("", 14).c_str());
    if (com_base) std::printf(" %s", preencher("÷ " + alvos[base].nome, 14, true).c_str());
    std::printf(" %s %s %s", preencher("÷ " + nome_padrao, 14, true).c_str(),
                preencher("VmRSS − " + nome_padrao, 22, true).c_str(), preencher(".so", 5, true).c_str());
    if (com_dll) std::printf(" %s", preencher(".dll", 5, true).c_str());
    std::printf("  imagem = %s\n", nome_padrao.c_str());
    for (std::size_t i = 0; i < alvos.size(); ++i) {
        char celula[64];
        std::printf("  %s", preencher(alvos[i].nome, 14).c_str());
        if (com_base) {
            std::snprintf(celula, sizeof celula, "%.2f", tempos[i].mediana / tempos[base].mediana);
            std::printf(" %s", preencher(celula, 14, true).c_str());
        }
        std::snprintf(celula, sizeof celula, "%.2f", tempos[i].mediana / tempos[padrao].mediana);
        std::printf(" %s", preencher(celula, 14, true).c_str());
        std::snprintf(celula, sizeof celula, "%+.1f MiB", memorias[i].mediana - memorias[padrao].mediana);
        std::printf(" %s", preencher(i == padrao ? "—" : celula, 22, true).c_str());
        std::printf(" %5d", _bibliotecas(alvos[i].mapeamentos, ".so"));
        if (com_dll) std::printf(" %5d", _bibliotecas(alvos[i].mapeamentos, ".dll"));
        std::printf("  ");
        const ImagemJanela& ultima = alvos[i].ultima_imagem();
        if (i == padrao) {
            std::printf("%zu imagem(ns) distinta(s) em %d rodadas (%d×%d)\n", alvos[i].imagens.size(), rodadas,
                        ultima.largura, ultima.altura);
        } else if (const int iguais = _rodadas_com_imagem_do_padrao(alvos[i], alvos[padrao]); iguais == rodadas) {
            std::printf("idêntica nas %d rodadas\n", rodadas);
        } else {
            std::printf("idêntica em %d de %d rodadas; na última, %ld pixels diferentes\n", iguais, rodadas,
                        ultima.pixels_diferentes(alvos[padrao].ultima_imagem()));
        }
    }
    const double meta_razao = opcoes.numero("meta-razao", 1.05), meta_mib = opcoes.numero("meta-mib", 1);
    const double razao = tempos[programa].mediana / tempos[padrao].mediana;
    const double acima = memorias[programa].mediana - memorias[padrao].mediana;
    // Uma meta 0 é meta nenhuma: só o número.
    std::printf("  %s / %s no início: %.2f×", alvos[programa].nome.c_str(), nome_padrao.c_str(), razao);
    if (meta_razao > 0) std::printf(" (meta ≤ %.2f×: %s)", meta_razao, _meta(razao <= meta_razao).c_str());
    std::printf("; VmRSS %+.1f MiB", acima);
    if (meta_mib > 0) std::printf(" (meta ≤ %+.0f MiB: %s)", meta_mib, _meta(acima <= meta_mib).c_str());
    std::printf("\n");
    std::printf("  janela de %s igual à de %s byte a byte: %s\n", alvos[programa].nome.c_str(), nome_padrao.c_str(),
                _rodadas_com_imagem_do_padrao(alvos[programa], alvos[padrao]) == rodadas ? "sim, em todas as rodadas"
                                                                                          : "NÃO");

    if (opcoes.nomeadas.count("capturas")) {
        for (const auto& alvo : alvos) {
            alvo.ultima_imagem().gravar_ppm(opcoes.texto("capturas") + "/" + alvo.nome + ".ppm");
        }
    }
    // Para onde vai a memória: o piso justo contra a janela vazia (o que os
    // widgets custam), cada outro piso contra a janela vazia, o programa
    // contra o piso justo.
    if (com_base) _imprimir_diferenca_de_memoria(alvos[base], alvos[padrao]);
    for (std::size_t i = 0; i < alvos.size(); ++i) {
        if (i != base && i != padrao && i != programa) _imprimir_diferenca_de_memoria(alvos[com_base ? base : padrao], alvos[i]);
    }
    _imprimir_diferenca_de_memoria(alvos[padrao], alvos[programa]);
    return 0;
}

// ---------------------------------------------------------------------------
// 2. Consulta

double _tempo_do_curl(const std::string& curl, const std::string& url, double& parede_ms) {
    const double inicio = agora_ms();
    Processo processo({curl, "-s", "-o", "/dev/null", "-w", "%{http_code} %{time_total}", url}, {}, true);
    const auto status = processo.esperar_fim(LIMITE_CONSULTA_MS);
    parede_ms = agora_ms() - inicio;
    const std::string saida = processo.saida();
    std::istringstream campos(saida);
    int codigo = 0;
    double segundos = -1;
    campos >> codigo >> segundos;
    if (!status || !WIFEXITED(*status) || WEXITSTATUS(*status) != 0 || codigo != 200 || segundos < 0) {
        throw std::runtime_error("curl falhou em " + url + ": \"" + saida + "\"");
    }
    return segundos * 1000;
}

/// As consultas de um programa numa execução da medição de consulta.
struct ConsultasMedidas {
    std::string nome, caminho;
    std::vector<double> reacao, busca, primeira, seguintes;
};

/// Uma execução do programa de `medidas` com `consultas` consultas de `ip`,
/// cada uma do Enter até o resumo `resumo` falado. O endereço é digitado logo,
/// e o primeiro Enter vem PAUSA_ANTES_DA_PRIMEIRA_MS depois da saudação.
void _consultar_numa_execucao(ObservadorX& x, const Opcoes& opcoes, ConsultasMedidas& medidas,
                              const std::string& ip, const std::string& resumo, int consultas, bool guardar) {
    ProgramaAberto aberto = _abrir_programa(x, opcoes, medidas.caminho);
    x.digitar(ip);
    x.esperar(PAUSA_ANTES_DA_PRIMEIRA_MS);
    for (int k = 0; k < consultas; ++k) {
        if (k > 0) {
            x.tecla(XK_i, true);  // Alt+I: de volta ao campo de endereço, com o texto mantido
            x.esperar(PAUSA_ENTRE_CONSULTAS_MS);
        }
        const double enter = agora_ms();
        x.tecla(XK_Return);
        const FalaVista consultando = _esperar_fala(*aberto.falas, teste::esperado::CONSULTANDO, LIMITE_FALA_MS);
        const FalaVista preenchidos = _esperar_fala(*aberto.falas, resumo, LIMITE_CONSULTA_MS);
        if (!guardar) continue;
        medidas.reacao.push_back(consultando.quando_ms - enter);
        medidas.busca.push_back(preenchidos.quando_ms - consultando.quando_ms);
        (k == 0 ? medidas.primeira : medidas.seguintes).push_back(preenchidos.quando_ms - enter);
    }
    aberto.processo->terminar();
}

int medir_consulta(const Opcoes& opcoes) {
    const std::string ip = opcoes.texto("ip");
    const std::string curl = opcoes.texto("curl", "/usr/bin/curl");
    const std::string rotulo = opcoes.texto("rotulo", "serviço");
    const int rodadas = static_cast<int>(opcoes.numero("rodadas", 10));
    const int consultas = static_cast<int>(opcoes.numero("consultas", 3));
    const std::string url = _montar_url(API_URL, validar_ip(ip));
    const std::string resumo = _interpretar_resposta(200, _ler_arquivo(opcoes.texto("corpo"))).resumo_falado();
    // O programa, e outra construção dele para comparar (--comparar NOME=CAMINHO).
    std::vector<ConsultasMedidas> programas{{"lumiral", opcoes.texto("programa"), {}, {}, {}, {}}};
    if (opcoes.nomeadas.count("comparar")) {
        const std::string par = opcoes.texto("comparar");
        const auto igual = par.find('=');
        if (igual == std::string::npos) throw std::runtime_error("--comparar: esperava NOME=CAMINHO, veio " + par);
        programas.push_back({par.substr(0, igual), par.substr(igual + 1), {}, {}, {}, {}});
    }

    ObservadorX x;
    std::vector<double> curl_total, curl_parede;
    for (int r = -1; r < rodadas; ++r) {  // a rodada -1 é de aquecimento
        const bool guardar = r >= 0;
        for (auto& programa : programas) _consultar_numa_execucao(x, opcoes, programa, ip, resumo, consultas, guardar);
        for (int k = 0; k < consultas; ++k) {
            double parede = 0;
            const double total = _tempo_do_curl(curl, url, parede);
            if (!guardar) continue;
            curl_total.push_back(total);
            curl_parede.push_back(parede);
        }
    }

    std::printf("2. Consulta, com o serviço falso respondendo %s\n", rotulo.c_str());
    std::printf("   %d rodadas alternadas após 1 de aquecimento: uma execução %s com %d consultas, "
                "depois %d vezes o curl\n",
                rodadas, programas.size() > 1 ? ("de cada programa (" + programas[1].nome + " depois)").c_str()
                                              : "do programa",
                consultas, consultas);
    imprimir_cabecalho("ms");
    const Resumo r_curl = resumir(curl_total);
    std::vector<Resumo> r_primeira, r_seguintes;
    for (const auto& programa : programas) {
        const std::string prefixo = programas.size() > 1 ? programa.nome + ": " : "";
        r_primeira.push_back(resumir(programa.primeira));
        r_seguintes.push_back(resumir(programa.seguintes));
        imprimir_resumo(prefixo + "Enter → \"Consultando\" falado", resumir(programa.reacao));
        imprimir_resumo(prefixo + "\"Consultando\" → dez campos preenchidos", resumir(programa.busca));
        imprimir_resumo(prefixo + "Enter → dez campos preenchidos (1ª consulta)", r_primeira.back());
        if (r_seguintes.back().quantas) {
            imprimir_resumo(prefixo + "Enter → dez campos preenchidos (seguintes)", r_seguintes.back());
        }
    }
    imprimir_resumo("curl, pedido (time_total)", r_curl);
    imprimir_resumo("curl, exec → saída", resumir(curl_parede));
    const ConsultasMedidas& medido = programas.front();
    std::vector<double> todas = medido.primeira;
    todas.insert(todas.end(), medido.seguintes.begin(), medido.seguintes.end());
    std::printf("  sobrecarga mediana do programa sobre o pedido do curl: %+.1f ms em todas",
                resumir(todas).mediana - r_curl.mediana);
    std::printf("; %+.1f ms na 1ª", r_primeira[0].mediana - r_curl.mediana);
    if (r_seguintes[0].quantas) std::printf("; %+.1f ms nas seguintes", r_seguintes[0].mediana - r_curl.mediana);
    std::printf("\n");
    if (r_seguintes[0].quantas) {
        const double primeira = r_primeira[0].mediana - r_seguintes[0].mediana;
        const double seguintes = r_seguintes[0].mediana - r_curl.mediana;
        std::printf("  1ª consulta − seguintes: %+.1f ms (meta ≤ %+.0f ms: %s); seguintes − pedido do curl: %+.1f ms "
                    "(meta ≤ %+.0f ms: %s)\n",
                    primeira, LIMITE_PRIMEIRA_SOBRE_SEGUINTES_MS,
                    _meta(primeira <= LIMITE_PRIMEIRA_SOBRE_SEGUINTES_MS).c_str(), seguintes,
                    LIMITE_SEGUINTES_SOBRE_CURL_MS, _meta(seguintes <= LIMITE_SEGUINTES_SOBRE_CURL_MS).c_str());
    }
    // O número a comparar entre versões: a primeira consulta de uma execução
    // é a que paga pelo que o cliente HTTP faz uma vez só.
    for (std::size_t i = 0; i < programas.size(); ++i) {
        std::printf("  %s, 1ª consulta de cada execução, Enter → dez campos preenchidos: mediana %.1f ms "
                    "(mín %.1f, máx %.1f)",
                    programas[i].nome.c_str(), r_primeira[i].mediana, r_primeira[i].minimo, r_primeira[i].maximo);
        if (r_seguintes[i].quantas) {
            std::printf("; seguintes %.1f ms (mín %.1f, máx %.1f)", r_seguintes[i].mediana, r_seguintes[i].minimo,
                        r_seguintes[i].maximo);
        }
        std::printf("\n");
    }
    if (programas.size() > 1) {
        const double primeira = r_primeira[0].mediana - r_primeira[1].mediana;
        std::printf("  %s − %s: 1ª consulta %+.1f ms (meta ≤ %+.0f ms: %s)", medido.nome.c_str(),
                    programas[1].nome.c_str(), primeira, LIMITE_PRIMEIRA_CONSULTA_MS,
                    _meta(primeira <= LIMITE_PRIMEIRA_CONSULTA_MS).c_str());
        if (r_seguintes[0].quantas) {
            std::printf("; seguintes %+.1f ms", r_seguintes[0].mediana - r_seguintes[1].mediana);
        }
        std::printf("\n");
    }
    return 0;
}

// ---------------------------------------------------------------------------
// 3. Resposta, vista de fora

std::vector<double> _pings(ObservadorX& x, Window janela, double duracao_ms, double intervalo_ms) {
    std::vector<double> atrasos;
    const double fim = agora_ms() + duracao_ms;
    while (agora_ms() < fim) {
        const double marca = agora_ms();
        const double ida_e_volta = x.ping(janela, 1000);
        if (ida_e_volta < 0) throw std::runtime_error("a janela não respondeu a um ping em 1 s");
        atrasos.push_back(ida_e_volta);
        x.esperar(intervalo_ms - (agora_ms() - marca));
    }
    return atrasos;
}

int medir_resposta(const Opcoes& opcoes) {
    const double duracao = opcoes.numero("duracao-ms", 3000), intervalo = opcoes.numero("intervalo-ms", 5);
    if (duracao + PAUSA_CONSULTA_PENDENTE_MS >= REQUEST_TIMEOUT_SECONDS * 1000.0) {
        throw std::runtime_error("a medição precisa terminar antes do tempo-limite da consulta");
    }
    ObservadorX x;
    ProgramaAberto aberto = _abrir_programa(x, opcoes);
    const auto ociosa = _pings(x, aberto.janela, duracao, intervalo);
    _iniciar_consulta(x, aberto, opcoes.texto("ip"));
    x.esperar(PAUSA_CONSULTA_PENDENTE_MS);
    const std::size_t falas_antes = aberto.falas->quantas();
    const auto pendente = _pings(x, aberto.janela, duracao, intervalo);
    const bool ainda_pendente = aberto.falas->quantas() == falas_antes;
    aberto.processo->terminar();

    std::printf("3b. Resposta do programa real, de fora: ida e volta de _NET_WM_PING, um a cada %.0f ms por %.0f s\n",
                intervalo, duracao / 1000);
    imprimir_cabecalho("ms");
    const Resumo r_ociosa = resumir(ociosa), r_pendente = resumir(pendente);
    imprimir_resumo("janela ociosa", r_ociosa, 2);
    imprimir_resumo("consulta esperando um serviço que não responde", r_pendente, 2);
    if (!ainda_pendente) std::printf("  ATENÇÃO: a consulta terminou durante a medição\n");
    std::printf("  pior %.2f ms, mediana %.2f ms com a consulta pendente; meta pior < 20 ms: %s\n", r_pendente.maximo,
                r_pendente.mediana, _meta(r_pendente.maximo < 20 && ainda_pendente).c_str());
    return 0;
}

// ---------------------------------------------------------------------------
// 4. Fechamento

int medir_fechamento(const Opcoes& opcoes) {
    const int rodadas = static_cast<int>(opcoes.numero("rodadas", 20));
    ObservadorX x;
    std::vector<double> tempos;
    int falhas = 0;
    for (int r = -1; r < rodadas; ++r) {
        ProgramaAberto aberto = _abrir_programa(x, opcoes);
        _iniciar_consulta(x, aberto, opcoes.texto("ip"));
        x.esperar(PAUSA_CONSULTA_PENDENTE_MS);
        const std::size_t falas_antes = aberto.falas->quantas();
        const double pedido = agora_ms();
        x.pedir_fechamento(aberto.janela);
        const auto status = aberto.processo->esperar_fim(LIMITE_FIM_MS);
        const double fim = agora_ms();
        const bool limpo = status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0 &&
                           aberto.falas->quantas() == falas_antes;
        if (!status) aberto.processo->terminar();
        if (r < 0) continue;
        if (!limpo) ++falhas;
        tempos.push_back(fim - pedido);
    }
    const Resumo r = resumir(tempos);
    std::printf("4. Fechamento: pedido de fechar do gerenciador de janelas → fim do processo, com uma consulta "
                "pendente\n");
    std::printf("   %d execuções após 1 de aquecimento (openbox; o pedido é o de wmctrl -c)\n", rodadas);
    imprimir_cabecalho("ms");
    imprimir_resumo("pedido de fechar → fim do processo", r);
    std::printf("  mediana %.1f ms, pior %.1f ms", r.mediana, r.maximo);
    if (falhas) {
        std::printf("; ATENÇÃO: %d execuções não terminaram com status 0 em silêncio", falhas);
    } else {
        std::printf("; todas terminaram com status 0 sem falar o desfecho da consulta");
    }
    std::printf("\n");
    return falhas ? 1 : 0;
}

}  // namespace

}  // namespace lumiral::desempenho

int main(int argc, char** argv) {
    using namespace lumiral::desempenho;
    signal(SIGPIPE, SIG_IGN);
    const std::string comando = argc > 1 ? argv[1] : "";
    const std::map<std::string, int (*)(const Opcoes&)> comandos = {
        {"inicio", medir_inicio}, {"consulta", medir_consulta}, {"resposta", medir_resposta},
        {"fechamento", medir_fechamento}};
    const auto it = comandos.find(comando);
    if (it == comandos.end()) {
        std::fprintf(stderr, "uso: %s inicio|consulta|resposta|fechamento [opções]\n", argv[0]);
        return 2;
    }
    try {
        const int codigo = it->second(_ler_opcoes(argc, argv));
        std::fflush(stdout);
        return codigo;
    } catch (const std::exception& erro) {
        std::fprintf(stderr, "sonda_janela %s: %s\n", comando.c_str(), erro.what());
        return 1;
    }
}
