// O que a fila de fala entrega ao servidor depois de uma espera: o primeiro
// texto fica preso na chamada de falar (um servidor calado) enquanto outros
// chegam, numa hora dada por um relógio do teste; quando a chamada volta,
// dita ou sem resposta, as chamadas seguintes mostram o que ficou.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

#include "speech/fila_de_fala.h"

namespace {

using lumiral::FilaDeFala;
using std::chrono::seconds;

constexpr const char* PRESO = "Consultando IP. Aguarde.";
constexpr FilaDeFala::Limites LIMITES{4, seconds(5), std::chrono::milliseconds(1)};

std::atomic<long long> _segundo{0};
FilaDeFala::Instante _relogio() { return FilaDeFala::Instante(seconds(_segundo.load())); }

// O servidor de mentira: a primeira chamada espera até ser solta e volta com
// `primeira_dita`; as outras voltam na hora, ditas.
struct Servidor {
    std::mutex trava;
    std::condition_variable mudou;
    std::vector<std::string> chamadas;
    bool solto = false;
    bool primeira_dita = true;
} _servidor;

bool _falar(const std::string& texto) {
    std::unique_lock<std::mutex> trava(_servidor.trava);
    _servidor.chamadas.push_back(texto);
    if (_servidor.chamadas.size() > 1) return true;
    _servidor.mudou.notify_all();
    _servidor.mudou.wait(trava, [] { return _servidor.solto; });
    return _servidor.primeira_dita;
}

struct Entrada {
    const char* texto;
    long long segundo;
};

struct CasoFila {
    const char* nome;
    std::vector<Entrada> enquanto_preso;
    long long solto_no_segundo;
    bool preso_dito;  ///< false: o servidor não respondeu ao primeiro
    std::vector<std::string> chamadas;
};
void PrintTo(const CasoFila& caso, std::ostream* saida) { *saida << caso.nome; }

class Fila : public ::testing::TestWithParam<CasoFila> {};

TEST_P(Fila, ChamaOServidorSoComOQueAindaVale) {
    const CasoFila& caso = GetParam();
    {
        std::lock_guard<std::mutex> trava(_servidor.trava);
        _servidor.chamadas.clear();
        _servidor.solto = false;
        _servidor.primeira_dita = caso.preso_dito;
    }
    // Como no programa, a fila e a sua linha de execução vivem até o fim do
    // processo; a de um caso já terminado fica parada, sem textos.
    static std::vector<FilaDeFala*> filas;
    auto* fila = filas.emplace_back(new FilaDeFala(_falar, LIMITES, _relogio));
    _segundo = 0;
    fila->por(PRESO);
    {
        std::unique_lock<std::mutex> trava(_servidor.trava);
        ASSERT_TRUE(_servidor.mudou.wait_for(trava, seconds(10), [] { return !_servidor.chamadas.empty(); }));
    }
    for (const Entrada& entrada : caso.enquanto_preso) {
        _segundo = entrada.segundo;
        fila->por(entrada.texto);
    }
    _segundo = caso.solto_no_segundo;
    {
        std::lock_guard<std::mutex> trava(_servidor.trava);
        _servidor.solto = true;
        _servidor.mudou.notify_all();
    }
    ASSERT_TRUE(fila->esperar_vazia(std::chrono::milliseconds(10000)));
    std::lock_guard<std::mutex> trava(_servidor.trava);
    EXPECT_EQ(_servidor.chamadas, caso.chamadas);
}

constexpr const char* LIMPOS = "Campos limpos.";
constexpr const char* RESUMO = "Consulta concluída com sucesso.";
constexpr const char* FALHA = "Não foi possível conectar ao serviço de consulta.";

INSTANTIATE_TEST_SUITE_P(
    Casos, Fila,
    ::testing::Values(
        CasoFila{"recentes: todos, em ordem", {{RESUMO, 1}, {LIMPOS, 2}, {FALHA, 3}}, 4, true,
                 {PRESO, RESUMO, LIMPOS, FALHA}},
        CasoFila{"depois de uma espera longa, só o mais novo", {{RESUMO, 1}, {LIMPOS, 2}, {FALHA, 3}}, 40, true,
                 {PRESO, FALHA}},
        CasoFila{"só saem os que esperaram demais", {{RESUMO, 1}, {LIMPOS, 36}, {FALHA, 38}}, 40, true,
                 {PRESO, LIMPOS, FALHA}},
        CasoFila{"uma sequência do mesmo texto, uma vez", {{LIMPOS, 1}, {LIMPOS, 2}, {LIMPOS, 3}}, 4, true,
                 {PRESO, LIMPOS}},
        CasoFila{"o mesmo texto com outro no meio, cada vez", {{LIMPOS, 1}, {RESUMO, 2}, {LIMPOS, 3}}, 4, true,
                 {PRESO, LIMPOS, RESUMO, LIMPOS}},
        CasoFila{"uma sequência vale pela hora do último", {{LIMPOS, 1}, {LIMPOS, 37}, {RESUMO, 38}}, 40, true,
                 {PRESO, LIMPOS, RESUMO}},
        CasoFila{"além da capacidade, saem os mais antigos",
                 {{"1", 1}, {"2", 1}, {"3", 1}, {"4", 1}, {"5", 1}, {"6", 1}}, 2, true,
                 {PRESO, "3", "4", "5", "6"}},
        CasoFila{"sem resposta e sozinho: tentado de novo", {}, 40, false, {PRESO, PRESO}},
        CasoFila{"sem resposta, ainda recente: tentado de novo antes do mais novo", {{RESUMO, 2}}, 3, false,
                 {PRESO, PRESO, RESUMO}},
        CasoFila{"sem resposta depois de uma espera longa: só o mais novo", {{RESUMO, 39}}, 40, false,
                 {PRESO, RESUMO}},
        CasoFila{"sem resposta e o mesmo texto de novo: uma vez", {{PRESO, 1}, {PRESO, 2}}, 3, false,
                 {PRESO, PRESO}}),
    [](const ::testing::TestParamInfo<CasoFila>& info) { return "caso_" + std::to_string(info.index); });

}  // namespace
