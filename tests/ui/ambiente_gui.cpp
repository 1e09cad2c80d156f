#include "tests/ui/ambiente_gui.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <future>
#include <thread>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>
#include <wx/window.h>

#include "lookup/cliente_http.h"
#include "speech/fala.h"
#include "tests/speech/registro_fala.h"

namespace lumiral::teste {

namespace {
std::string _arquivo_falas;
}

const std::string& arquivo_de_falas() { return _arquivo_falas; }

std::vector<std::string> falas() { return ler_falas(_arquivo_falas); }

void limpar_falas() { std::ofstream(_arquivo_falas, std::ios::trunc).close(); }

bool esperar_ate(const std::function<bool()>& condicao, std::chrono::milliseconds limite) {
    const auto fim = std::chrono::steady_clock::now() + limite;
    while (true) {
        wxTheApp->Yield(true);
        if (condicao()) return true;
        if (std::chrono::steady_clock::now() > fim) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

void processar_eventos(std::chrono::milliseconds duracao) {
    esperar_ate([] { return false; }, duracao);
}

int GanchoDialogos::Enter(wxDialog* dialogo) {
    DialogoVisto visto;
    if (auto* mensagem = dynamic_cast<wxMessageDialog*>(dialogo)) {
        visto.titulo = mensagem->GetCaption().utf8_string();
        visto.mensagem = mensagem->GetMessage().utf8_string();
        visto.estilo = mensagem->GetMessageDialogStyle();
    } else {
        visto.titulo = dialogo->GetTitle().utf8_string();
    }
    visto.falas_antes = falas().size();
    visto.foco = wxWindow::FindFocus();
    vistos.push_back(visto);
    if (ao_mostrar) ao_mostrar();
    return wxID_OK;
}

namespace {

std::string _executar(const std::string& comando, const std::string& entrada = {}) {
    std::FILE* processo = popen(comando.c_str(), entrada.empty() ? "r" : "w");
    if (!processo) return {};
    std::string saida;
    if (entrada.empty()) {
        char bloco[4096];
        std::size_t lidos;
        while ((lidos = std::fread(bloco, 1, sizeof bloco, processo)) > 0) saida.append(bloco, lidos);
    } else {
        std::fwrite(entrada.data(), 1, entrada.size(), processo);
    }
    pclose(processo);
    return saida;
}

// Roda um comando em outra linha de execução enquanto esta (a da interface) continua servindo o X.
std::string _executar_servindo(const std::string& comando, const std::string& entrada = {}) {
    auto tarefa = std::async(std::launch::async, [&] { return _executar(comando, entrada); });
    esperar_ate([&] { return tarefa.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
                std::chrono::seconds(10));
    return tarefa.get();
}

}  // namespace

std::string ler_area_transferencia() { return _executar_servindo("xclip -o -selection clipboard 2>/dev/null"); }

void escrever_area_transferencia_externa(const std::string& texto) {
    // O xclip fica em segundo plano servindo a seleção até outro dono tomá-la.
    _executar_servindo("xclip -i -selection clipboard >/dev/null 2>&1", texto);
    // A parte dele em segundo plano só pode tomar a seleção depois que a parte em
    // primeiro plano retornou: espera até ele servir o texto, para que ele não
    // possa tomar de volta a seleção de uma cópia feita logo depois disto.
    for (int tentativa = 0; tentativa < 100 && ler_area_transferencia() != texto; ++tentativa) {
        processar_eventos(std::chrono::milliseconds(50));
    }
}

}  // namespace lumiral::teste

// A ordem de início do próprio programa: cliente HTTP, fala, depois o toolkit.
int main(int argc, char** argv) {
    char modelo[] = "/tmp/lumiral-falas-XXXXXX";
    const int descritor = mkstemp(modelo);
    if (descritor >= 0) close(descritor);
    lumiral::teste::_arquivo_falas = modelo;
    setenv("LUMIRAL_TESTE_FALA_ARQUIVO", modelo, 1);

    testing::InitGoogleTest(&argc, argv);
    lumiral::cliente_http_disponivel();
    lumiral::iniciar_fala();

    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "Sem tela: defina DISPLAY (por exemplo, com Xvfb).\n");
        return 2;
    }
    wxTheApp->SetExitOnFrameDelete(false);
    const int resultado = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    std::remove(modelo);
    return resultado;
}
