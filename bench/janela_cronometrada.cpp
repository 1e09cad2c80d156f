// The real window with a clock beside it. Another thread posts an event to
// the window every few milliseconds (CallAfter, the same way a lookup's
// outcome arrives), stamped with the time it was posted; the UI thread notes
// how late it ran each one. First with the window idle, then while a lookup
// waits on a service that never answers: run it where the service's host
// leads to such a fake (bench/executar.sh does).
//
//   janela_cronometrada [IP [DURATION_MS [INTERVAL_MS]]]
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

#include "bench/acesso_janela.h"
#include "bench/estatistica.h"
#include "bench/relogio.h"
#include "lookup/cliente_http.h"
#include "lookup/consulta.h"
#include "speech/fala.h"
#include "ui/lumiral_frame.h"
#include "ui/texto_wx.h"

namespace lumiral::desempenho {

namespace {

/// After a lookup starts, before measuring: the worker is then surely waiting.
constexpr auto PAUSA_CONSULTA_PENDENTE = std::chrono::milliseconds(200);
/// Before the first measurement: the window's start-up calls have run.
constexpr auto PAUSA_INICIAL = std::chrono::milliseconds(500);

struct Parametros {
    std::string ip = "8.8.8.8";
    double duracao_ms = 3000;
    double intervalo_ms = 5;
};

Parametros _parametros;

/// The window as the program builds it; only lets the bench start a lookup
/// as Enter would, and see whether one runs.
class JanelaMedida : public LumiralFrame {
public:
    void consultar(const std::string& ip) { AcessoBancada(*this).consultar(ip); }
    bool consultando() { return AcessoBancada(*this).consulta_em_andamento(); }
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
    /// Runs `funcao` on the UI thread and waits for its result.
    template <typename Funcao>
    auto _na_interface(Funcao funcao) {
        std::promise<decltype(funcao())> promessa;
        auto resultado = promessa.get_future();
        _janela->CallAfter([&] { promessa.set_value(funcao()); });
        return resultado.get();
    }

    /// Posts one stamped event per interval for the duration; each one's
    /// delay in milliseconds, once all have run.
    std::vector<double> _pulsar() {
        auto atrasos = std::make_shared<std::vector<double>>();  // touched on the UI thread only
        const auto intervalo = std::chrono::duration<double, std::milli>(_parametros.intervalo_ms);
        auto proximo = std::chrono::steady_clock::now();
        const double fim = agora_ms() + _parametros.duracao_ms;
        while (agora_ms() < fim) {
            const double enviado = agora_ms();
            _janela->CallAfter([atrasos, enviado] { atrasos->push_back(agora_ms() - enviado); });
            proximo += std::chrono::duration_cast<std::chrono::steady_clock::duration>(intervalo);
            std::this_thread::sleep_until(proximo);
        }
        // Handled in order: by the time this runs, every pulse has.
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
        if (!valida) std::_Exit(1);  // a failed lookup's box may be open
        // Closing while the lookup still waits, as a user may.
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
    // As the program starts.
    lumiral::cliente_http_disponivel();
    lumiral::iniciar_fala();
    return wxEntry(argc, argv) == 0 ? 0 : 1;
}
