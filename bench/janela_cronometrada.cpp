// A janela de verdade com um relógio ao lado. Outra linha de execução posta um
// evento para a janela a cada poucos milissegundos (CallAfter, do mesmo jeito
// que chega o desfecho de uma consulta), marcado com a hora em que foi postado;
// a linha de execução da interface anota com quanto atraso rodou cada um.
// Primeiro com a janela ociosa, depois enquanto uma consulta espera um serviço
// que nunca responde: rode-o onde o host do serviço leva a um serviço falso
// assim (o bench/executar.sh faz isso).
//
//   janela_cronometrada [IP [DURACAO_MS [INTERVALO_MS]]]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <wx/app.h>
#include <wx/textctrl.h>

#include "bench/estatistica.h"
#include "bench/relogio.h"
#include "lookup/cliente_http.h"
#include "lookup/consulta.h"
#include "speech/fala.h"
#include "ui/janela_dirigida.h"
#include "ui/lumiral_frame.h"
#include "ui/texto_wx.h"

namespace lumiral::desempenho {

namespace {

/// Depois que a consulta começa, antes de medir: a essa altura a linha de
/// execução da consulta com certeza está esperando.
constexpr auto PAUSA_CONSULTA_PENDENTE = std::chrono::milliseconds(200);
/// Antes da primeira medição: as chamadas do início da janela já rodaram.
constexpr auto PAUSA_INICIAL = std::chrono::milliseconds(500);

struct Parametros {
    std::string ip = "8.8.8.8";
    double duracao_ms = 3000;
    double intervalo_ms = 5;
};

Parametros _parametros;

/// A janela como o programa a constrói; só deixa a medição iniciar uma
/// consulta como o Enter faria e ver se há uma em andamento.
class JanelaMedida : public LumiralFrame {
public:
    void consultar(const std::string& ip) {
        const JanelaDirigida dirigida(*this);
        dirigida.entrada_ip()->SetValue(wx_texto(ip));
        dirigida.buscar();
    }
    bool consultando() { return JanelaDirigida(*this).consulta_em_andamento(); }
};

class AplicacaoCronometrada : public wxApp {
public:
    bool OnInit() override {
        _janela = new JanelaMedida();
        _janela->Show();
        _medidor = std::thread([this] { _medir(); });
        return true;
    }

    int OnExit() override {
        if (_medidor.joinable()) _medidor.join();
        return wxApp::OnExit();
    }

private:
    template <typename Funcao>
    auto _na_interface(Funcao funcao) {
        std::promise<decltype(funcao())> promessa;
        auto resultado = promessa.get_future();
        _janela->CallAfter([&] { promessa.set_value(funcao()); });
        return resultado.get();
    }

    /// Posta um evento marcado por intervalo durante a duração; devolve o
    /// atraso de cada um, em milissegundos, depois que todos rodaram.
    std::vector<double> _pulsar() {
        auto atrasos = std::make_shared<std::vector<double>>();  // só acessado na linha de execução da interface
        const auto intervalo = std::chrono::duration<double, std::milli>(_parametros.intervalo_ms);
        auto proximo = std::chrono::steady_clock::now();
        const double fim = agora_ms() + _parametros.duracao_ms;
        while (agora_ms() < fim) {
            const double enviado = agora_ms();
            _janela->CallAfter([atrasos, enviado] { atrasos->push_back(agora_ms() - enviado); });
            proximo += std::chrono::duration_cast<std::chrono::steady_clock::duration>(intervalo);
            std::this_thread::sleep_until(proximo);
        }
        // Tratados em ordem: quando isto roda, todos os pulsos já rodaram.
        return _na_interface([atrasos] { return *atrasos; });
    }

    void _medir() {
        std::this_thread::sleep_for(PAUSA_INICIAL);
        const Resumo ociosa = resumir(_pulsar());
        const bool iniciou = _na_interface([this] {
            _janela->consultar(_parametros.ip);
            return _janela->consultando();
        });
        std::this_thread::sleep_for(PAUSA_CONSULTA_PENDENTE);
        const Resumo pendente = resumir(_pulsar());
        const bool ainda = _na_interface([this] { return _janela->consultando(); });

        std::printf("3a. Resposta da linha de execução da interface (janela real, compilação de medição): atraso de um "
                    "evento postado de outra linha a cada %.0f ms, por %.0f s\n",
                    _parametros.intervalo_ms, _parametros.duracao_ms / 1000);
        imprimir_cabecalho("ms");
        imprimir_resumo("janela ociosa", ociosa, 2);
        imprimir_resumo("consulta esperando um serviço que não responde", pendente, 2);
        const bool valida = iniciou && ainda;
        if (!valida) std::printf("  ATENÇÃO: a consulta não ficou pendente durante toda a medição\n");
        std::printf("  pior %.2f ms, mediana %.2f ms com a consulta pendente; meta pior < 20 ms: %s\n", pendente.maximo,
                    pendente.mediana, valida && pendente.maximo < 20 ? "cumprida" : "NÃO cumprida");
        std::fflush(stdout);
        if (!valida) std::_Exit(1);  // a caixa de uma consulta que falhou pode estar aberta
        // Fecha enquanto a consulta ainda espera, como um usuário pode fazer.
        _janela->CallAfter([this] { _janela->Close(); });
    }

    JanelaMedida* _janela = nullptr;
    std::thread _medidor;
};

}  // namespace

}  // namespace lumiral::desempenho

wxIMPLEMENT_APP_NO_MAIN(lumiral::desempenho::AplicacaoCronometrada);

int main(int argc, char** argv) {
    auto& parametros = lumiral::desempenho::_parametros;
    if (argc > 1) parametros.ip = argv[1];
    if (argc > 2) parametros.duracao_ms = std::atof(argv[2]);
    if (argc > 3) parametros.intervalo_ms = std::atof(argv[3]);
    if (parametros.duracao_ms + 1000 >= lumiral::REQUEST_TIMEOUT_SECONDS * 1000.0) {
        std::fprintf(stderr, "janela_cronometrada: a medição precisa terminar antes do tempo-limite da consulta\n");
        return 2;
    }
    // Como o programa começa.
    lumiral::cliente_http_disponivel();
    lumiral::iniciar_fala();
    return wxEntry(argc, argv) == 0 ? 0 : 1;
}
