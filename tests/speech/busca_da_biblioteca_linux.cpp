// Linux: os substitutos vêm da construção pelos caminhos que o CMake passa;
// o substituto de 32 bits, num programa de 64, é só a função de falar
// compilada com -m32, que aqui nunca pode carregar.
#include <dlfcn.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <thread>

#include "tests/speech/busca_da_biblioteca.h"

namespace lumiral::teste {

fs::path artefato(Arquivo tipo) {
    switch (tipo) {
        case Arquivo::GRAVADORA: return LUMIRAL_BIBLIOTECA_GRAVADORA;
        case Arquivo::GRAVADORA_64: return PROGRAMA_DE_64_BITS ? LUMIRAL_BIBLIOTECA_GRAVADORA : "";
        case Arquivo::GRAVADORA_32: return PROGRAMA_DE_64_BITS ? LUMIRAL_BIBLIOTECA_32BITS : LUMIRAL_BIBLIOTECA_GRAVADORA;
        case Arquivo::SEM_FALA: return LUMIRAL_BIBLIOTECA_SEM_FALA;
        default: return {};
    }
}

const bool TEM_FIFO = true;

namespace {

// A linha de execução que espera, do lado de quem escreve, que alguém abra o
// FIFO para ler.
class VigiaDeFifo {
public:
    explicit VigiaDeFifo(fs::path caminho) : _caminho(std::move(caminho)) {
        if (mkfifo(_caminho.c_str(), 0600) != 0) throw std::runtime_error("mkfifo " + _caminho.string());
        _escritor = std::thread([this] {
            const int descritor = open(_caminho.c_str(), O_WRONLY);  // espera por um leitor
            if (!_encerrada) _aberto = true;
            if (descritor >= 0) close(descritor);
        });
    }
    ~VigiaDeFifo() { encerrar(); }

    bool encerrar() {
        if (_escritor.joinable()) {
            _encerrada = true;
            // O leitor daqui solta quem escreve, se ninguém o soltou antes.
            const int leitor = open(_caminho.c_str(), O_RDONLY | O_NONBLOCK);
            _escritor.join();
            if (leitor >= 0) close(leitor);
        }
        return _aberto;
    }

private:
    const fs::path _caminho;
    std::atomic<bool> _encerrada{false}, _aberto{false};
    std::thread _escritor;
};

}  // namespace

std::function<bool()> vigiar_fifo(const fs::path& caminho) {
    auto vigia = std::make_shared<VigiaDeFifo>(caminho);
    return [vigia] { return vigia->encerrar(); };
}

fs::path nova_pasta_temporaria() {
    std::string modelo = (fs::temp_directory_path() / "lumiral-fala-XXXXXX").string();
    if (!mkdtemp(modelo.data())) throw std::runtime_error("mkdtemp");
    return modelo;
}

void definir_ambiente(const char* nome, const fs::path& valor) { setenv(nome, valor.c_str(), 1); }

std::string arquivo_de(void* endereco) {
    Dl_info informacao{};
    if (!dladdr(endereco, &informacao) || !informacao.dli_fname) return {};
    return informacao.dli_fname;
}

// O carregador daqui diz o caminho exatamente como ele foi pedido.
bool mesmo_arquivo(const std::string& carregado, const fs::path& esperado) { return carregado == esperado.string(); }

bool ainda_carregada(const fs::path& caminho) {
    void* biblioteca = dlopen(caminho.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (biblioteca) dlclose(biblioteca);
    return biblioteca != nullptr;
}

// Sempre achada no caminho de busca do próprio carregador.
const char* const BIBLIOTECA_DO_SISTEMA = "libc.so.6";

std::vector<fs::path> outras_formas_relativas(const fs::path&) { return {}; }

}  // namespace lumiral::teste
