// O serviço de geolocalização falso como programa próprio, para o teste de
// ponta a ponta, as medições de desempenho e as execuções no Wine.
//
//   servico_falso [--porta N] [--endereco A] [--corpo-arquivo F] [--status N]
//                 [--atraso-ms N] [--nunca-responder] [--registro F]
//
// Escreve "pronto <porta>" quando começa a escutar, responde todo pedido do
// mesmo jeito e roda até SIGTERM, SIGINT ou SIGHUP (estado de saída 0).
#include <cstdint>
#include <chrono>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <cstdlib>
#include <string>

#include "tests/servico_falso/servico_falso.h"
#include "tests/servico_falso/sinais.h"

namespace {

using lumiral::teste::PedidoRecebido;
using lumiral::teste::RespostaFalsa;

// Runs the fake service as its own process: the stop signals are held first, then the command line
// becomes an Opcoes, and a ServicoFalso is built whose generator answers from those options. A
// usage error travels as ErroDeUso up to main and ends with status 2, a failure of the service
// ends with 1, and a requested stop with 0. The generator keeps references to the options and to
// the log stream, so both are declared before the service and outlive its threads.
constexpr const char* USO =
    "uso: servico_falso [--porta N] [--endereco A] [--corpo-arquivo F] [--status N]\n"
    "                   [--atraso-ms N] [--nunca-responder] [--registro F]\n"
    "  --porta N          porta em que escutar (0, o padrão: qualquer porta livre)\n"
    "  --endereco A       endereço numérico em que escutar (padrão 127.0.0.1)\n"
    "  --corpo-arquivo F  corpo de toda resposta (padrão: sucesso para o endereço pedido)\n"
    "  --status N         status HTTP de toda resposta (padrão 200)\n"
    "  --atraso-ms N      espera antes de responder, em milissegundos\n"
    "  --nunca-responder  lê o pedido e fica calado até o fim\n"
    "  --registro F       acrescenta a F a linha de cada pedido, antes de responder\n"
    "Escreve \"pronto <porta>\" quando escuta; para com SIGTERM, SIGINT ou SIGHUP.\n";

struct Opcoes {
    std::uint16_t porta = 0;
    std::string endereco = "127.0.0.1";
    // Absent and empty differ here: an empty file gives an empty body, while no option at all
    // gives a success body built from the request.
    std::optional<std::string> corpo;
    int status = 200;
    long atraso_ms = 0;
    bool nunca_responder = false;
    std::string registro;
};

// Not derived from std::exception, so the handler for service failures in main would not catch it;
// only the one around _ler_opcoes does.
struct ErroDeUso {
    std::string mensagem;
};

// The whole text must be the number: stoul stops at the first character that is not a digit, so
// "80x" leaves lidos at 2 against a size of 3 and is refused.
unsigned long _numero(const std::string& opcao, const std::string& texto, unsigned long minimo, unsigned long maximo) {
    std::size_t lidos = 0;
    unsigned long valor = 0;
    try {
        valor = std::stoul(texto, &lidos);
    } catch (const std::exception&) {
        // Text without digits or too large for unsigned long lands here, and the zero makes the
        // length test below reject it with the same message.
        lidos = 0;
    }
    // stoul accepts a minus sign and wraps the value around, so the sign is tested on the text
    // itself.
    if (texto.empty() || lidos != texto.size() || texto[0] == '-' || valor < minimo || valor > maximo) {
        throw ErroDeUso{opcao + ": número inválido: " + texto};
    }
    return valor;
}

std::string _ler_arquivo(const std::string& caminho) {
    std::ifstream entrada(caminho, std::ios::binary);
    if (!entrada) throw ErroDeUso{"--corpo-arquivo: não consigo ler " + caminho};
    // These iterators read raw characters, so spaces and line breaks in the body survive.
    return std::string(std::istreambuf_iterator<char>(entrada), {});
}

Opcoes _ler_opcoes(int argc, char** argv) {
    Opcoes opcoes;
    for (int i = 1; i < argc; ++i) {
        const std::string opcao = argv[i];
        // Advances the loop's own index, so it may run only once per option and only for options
        // that take a value. With "--porta 8080" at index 1 it returns argument 2, and the loop
        // goes on at 3.
        const auto valor = [&]() -> std::string {
            if (i + 1 >= argc) throw ErroDeUso{opcao + ": falta o valor"};
            return argv[++i];
        };
        if (opcao == "--porta") {
            opcoes.porta = static_cast<std::uint16_t>(_numero(opcao, valor(), 0, 65535));
        } else if (opcao == "--endereco") {
            opcoes.endereco = valor();
        } else if (opcao == "--corpo-arquivo") {
            opcoes.corpo = _ler_arquivo(valor());
        } else if (opcao == "--status") {
            opcoes.status = static_cast<int>(_numero(opcao, valor(), 100, 999));
        } else if (opcao == "--atraso-ms") {
            // The ceiling is one day, 86400000 ms, which also fits a 32-bit long.
            opcoes.atraso_ms = static_cast<long>(_numero(opcao, valor(), 0, 24UL * 3600 * 1000));
        } else if (opcao == "--nunca-responder") {
            opcoes.nunca_responder = true;
        } else if (opcao == "--registro") {
            opcoes.registro = valor();
        } else if (opcao == "--ajuda" || opcao == "-h" || opcao == "--help") {
            std::cout << USO;
            std::exit(0);
        } else {
            throw ErroDeUso{"opção desconhecida: " + opcao};
        }
    }
    return opcoes;
}

}  // namespace

int main(int argc, char** argv) {
    lumiral::teste::sinais::preparar();

    Opcoes opcoes;
    try {
        opcoes = _ler_opcoes(argc, argv);
    } catch (const ErroDeUso& erro) {
        std::cerr << "servico_falso: " << erro.mensagem << "\n" << USO;
        return 2;
    }

    std::ofstream registro;
    if (!opcoes.registro.empty()) {
        // Opened before the service exists, so a path that cannot be written ends the program
        // before a port is announced; append mode keeps the lines of earlier runs.
        registro.open(opcoes.registro, std::ios::binary | std::ios::app);
        if (!registro) {
            std::cerr << "servico_falso: --registro: não consigo escrever em " << opcoes.registro << "\n";
            return 2;
        }
    }

    try {
        lumiral::teste::ServicoFalso servico(opcoes.porta, opcoes.endereco);
        // O serviço chama isto um pedido de cada vez, e por isso o arquivo não precisa de trava.
        servico.responder_com([&](const PedidoRecebido& pedido) {
            if (registro.is_open()) {
                registro << pedido.linha << "\n";
                // Flushed before the reply is built, so a client that has its answer can already
                // find its line in the file.
                registro.flush();
            }
            RespostaFalsa resposta;
            // Wins over the body, status and delay options, but the request has already been
            // logged.
            if (opcoes.nunca_responder) {
                resposta.nunca_responder = true;
                return resposta;
            }
            const std::string corpo =
                opcoes.corpo ? *opcoes.corpo : lumiral::teste::corpo_sucesso(lumiral::teste::endereco_pedido(pedido.linha));
            resposta = RespostaFalsa::json(corpo, opcoes.status);
            resposta.atraso = std::chrono::milliseconds(opcoes.atraso_ms);
            return resposta;
        });
        // Asks the service for the port because option 0 lets the system choose it. Without the
        // flush, a parent reading through a pipe could wait for a line still in the buffer.
        std::cout << "pronto " << servico.porta() << "\n" << std::flush;
        // Only the main thread waits here; on return the service leaves scope, and its destructor
        // ends the connections before main returns.
        lumiral::teste::sinais::esperar_parada();
    } catch (const std::exception& erro) {
        std::cerr << "servico_falso: " << erro.what() << "\n";
        return 1;
    }
    return 0;
}
