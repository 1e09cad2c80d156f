// A linha de execução da interface enquanto o desktop ao redor se comporta
// mal: mede o programa de verdade de fora, como o "resposta" da sonda_janela,
// sob uma falha que o bench/fala_sob_falhas.sh montou no ambiente deste
// processo (um barramento de sessão, um barramento de acessibilidade ou um
// servidor de fala que nunca responde, milhares de processos).
//
//   sonda_fala_hostil --programa P --rotulo T [--falas N] [--duracao-ms D] [--tecla LETRA]
//
// exec -> janela mapeada; depois, por D ms (por padrão 3000), um _NET_WM_PING
// a cada 5 ms, cada um esperado por no máximo 1 s, enquanto Alt+L é
// pressionado N vezes (por padrão 5) a intervalos iguais: cada vez, a janela
// fala "Campos limpos.", além da saudação que fala ao iniciar. Com --tecla b,
// é Alt+B com o campo vazio: a primeira vez abre a caixa "Erro". Imprime uma
// linha: a pior ida e volta e a mediana, quantos pings ficaram sem resposta,
// diante da meta de uma pior ida e volta abaixo de 20 ms.
#include <X11/keysym.h>

#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/estatistica.h"
#include "bench/observador_x.h"
#include "bench/processo.h"
#include "bench/relogio.h"

namespace lumiral::desempenho {

namespace {

constexpr double LIMITE_JANELA_MS = 10000;
constexpr double LIMITE_PING_MS = 1000;
constexpr double INTERVALO_PING_MS = 5;
constexpr double META_PIOR_MS = 20;

std::map<std::string, std::string> _opcoes(int argc, char** argv) {
    std::map<std::string, std::string> opcoes;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string nome = argv[i];
        if (nome.rfind("--", 0) != 0) throw std::runtime_error("opção inesperada: " + nome);
        opcoes[nome.substr(2)] = argv[i + 1];
    }
    return opcoes;
}

int medir(const std::map<std::string, std::string>& opcoes) {
    const auto valor = [&](const std::string& nome, const std::string& padrao) {
        const auto it = opcoes.find(nome);
        if (it != opcoes.end()) return it->second;
        if (padrao.empty()) throw std::runtime_error("falta a opção --" + nome);
        return padrao;
    };
    const std::string programa = valor("programa", "");
    const std::string rotulo = valor("rotulo", "");
    const int falas = std::stoi(valor("falas", "5"));
    const double duracao = std::stod(valor("duracao-ms", "3000"));
    const KeySym tecla = XStringToKeysym(valor("tecla", "l").c_str());
    if (tecla == NoSymbol) throw std::runtime_error("--tecla: não é uma tecla");

    ObservadorX x;
    x.descartar_eventos();
    const double inicio = agora_ms();
    Processo processo({programa});
    const Window janela = x.esperar_janela_mapeada(processo.pid(), LIMITE_JANELA_MS);
    if (!janela) {
        std::printf("  %s a janela não apareceu em %.0f s\n", preencher(rotulo, 58).c_str(), LIMITE_JANELA_MS / 1000);
        processo.terminar();
        return 0;
    }
    const double mapeada = agora_ms() - inicio;
    x.dar_foco(janela, LIMITE_PING_MS);

    std::vector<double> idas_e_voltas;
    int sem_resposta = 0, teclas = 0;
    const double fim = agora_ms() + duracao;
    while (agora_ms() < fim) {
        const double marca = agora_ms();
        if (teclas < falas && marca >= fim - duracao + teclas * (duracao / falas)) {
            x.tecla(tecla, true);
            ++teclas;
        }
        const double ida_e_volta = x.ping(janela, LIMITE_PING_MS);
        if (ida_e_volta < 0) {
            ++sem_resposta;
            idas_e_voltas.push_back(LIMITE_PING_MS);
        } else {
            idas_e_voltas.push_back(ida_e_volta);
        }
        x.esperar(INTERVALO_PING_MS - (agora_ms() - marca));
    }
    processo.terminar();

    const Resumo r = resumir(idas_e_voltas);
    std::printf("  %s janela em %6.0f ms; ping pior %8.2f ms, mediana %6.2f ms, %3d de %3zu sem resposta em 1 s; "
                "meta pior < %.0f ms: %s\n",
                preencher(rotulo, 58).c_str(), mapeada, r.maximo, r.mediana, sem_resposta, r.quantas, META_PIOR_MS,
                r.maximo < META_PIOR_MS && sem_resposta == 0 ? "cumprida" : "NÃO cumprida");
    return 0;
}

}  // namespace

}  // namespace lumiral::desempenho

int main(int argc, char** argv) {
    try {
        return lumiral::desempenho::medir(lumiral::desempenho::_opcoes(argc, argv));
    } catch (const std::exception& erro) {
        std::fprintf(stderr, "sonda_fala_hostil: %s\n", erro.what());
        return 1;
    }
}
