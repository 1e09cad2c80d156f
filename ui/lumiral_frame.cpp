#include "ui/lumiral_frame.h"

#include <exception>
#include <thread>

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "lookup/campos.h"
#include "lookup/cliente_http.h"
#include "lookup/consulta.h"
#include "lookup/erros.h"
#include "lookup/texto.h"
#include "lookup/validar_ip.h"
#include "speech/fala.h"
#include "ui/acessibilidade.h"
#include "ui/atalho_global.h"
#include "ui/botoes_na_tecla.h"
#include "ui/quebra_de_linha.h"
#include "ui/textos.h"
#include "ui/texto_wx.h"

namespace lumiral {
namespace {

/// Toda caixa da janela: modal, com o texto como ele é, quebrado também
/// dentro das palavras longas.
void _mostrar_caixa(wxWindow* janela, std::string_view texto, std::string_view titulo, long estilo) {
    const QuebraNasCaixas quebra;
    wxMessageBox(wx_texto(texto), wx_texto(titulo), estilo, janela);
}

}  // namespace

LumiralFrame::LumiralFrame()
    : LumiralFrame([](const std::string& ip) { return consultar_ip(ip); },
                   std::make_shared<AreaTransferenciaSistema>()) {}

LumiralFrame::LumiralFrame(FuncaoConsulta consultar, std::shared_ptr<AreaTransferencia> area)
    : _leiaute(*this),
      resultado_controles(_leiaute.controles().resultado_controles),
      entrada_ip(_leiaute.controles().entrada_ip),
      botao_buscar(_leiaute.controles().botao_buscar),
      botao_limpar(_leiaute.controles().botao_limpar),
      botao_copiar(_leiaute.controles().botao_copiar),
      status(_leiaute.controles().status),
      _consultar(std::move(consultar)),
      _area(std::move(area)),
      _elos(*this, [this](const Desfecho& desfecho) { _receber_desfecho(desfecho); }) {
    _ligar_comandos();
    _configurar_atalhos();
    // Depois da nova medição e do foco inicial do próprio leiaute.
    CallAfter([] { falar(TEXTO_SAUDACAO); });
    if (!cliente_http_disponivel()) CallAfter([this] { _avisar_cliente_http_ausente(); });
}

void LumiralFrame::_ligar_comandos() {
    botao_buscar->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { buscar(); });
    botao_limpar->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { limpar(); });
    botao_copiar->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { copiar_resultado(); });
    entrada_ip->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { buscar(); });
}

void LumiralFrame::_configurar_atalhos() {
    registrar_f6(*this, [this] { _falar_status(); });
    apertar_na_tecla(*this, {botao_buscar, botao_limpar, botao_copiar});
}

void LumiralFrame::_foco_inicial() { _leiaute.foco_inicial(); }

// Texto simples: um "&" numa mensagem do serviço é dito como ele mesmo, não
// tomado por mnemônico.
void LumiralFrame::_falar_status() { falar(texto_utf8(status->GetLabelText())); }

void LumiralFrame::_avisar_cliente_http_ausente() {
    const std::string aviso = aviso_cliente_http_ausente();
    _leiaute.definir_status(aviso);
    falar(aviso);
    _mostrar_caixa(this, aviso, TITULO_DEPENDENCIA, wxOK | wxICON_WARNING);
}

void LumiralFrame::_definir_resultado(const ResultadoIP* resultado) {
    for (const auto& campo : RESULTADO_CAMPOS) {
        const std::string nome(campo.nome);
        escrever_campo(*resultado_controles.at(nome),
                       resultado ? std::string_view(resultado->campo(nome)) : TEXTO_SEM_CONSULTA);
    }
}

void LumiralFrame::_definir_resultado_texto_temporario(const std::string& texto) {
    for (const auto& campo : RESULTADO_CAMPOS) {
        const bool primeiro = &campo == &RESULTADO_CAMPOS.front();
        escrever_campo(*resultado_controles.at(std::string(campo.nome)),
                       primeiro ? std::string_view(texto) : TEXTO_AGUARDANDO);
    }
}

void LumiralFrame::_definir_estado_consulta(bool em_andamento) {
    _consulta_em_andamento = em_andamento;
    botao_buscar->Enable(!em_andamento);
    botao_limpar->Enable(!em_andamento);
    botao_copiar->Enable(!em_andamento);
    entrada_ip->Enable(!em_andamento);
}

void LumiralFrame::buscar() {
    if (_consulta_em_andamento) return;
    const std::string ip = texto_utf8(entrada_ip->GetValue());
    try {
        validar_ip(ip);
    } catch (const ErroEntrada& erro) {
        _mostrar_erro(erro.what());
        return;
    }
    _leiaute.definir_status(TEXTO_CONSULTANDO);
    _definir_resultado_texto_temporario(std::string(TEXTO_CONSULTANDO));
    falar(TEXTO_CONSULTANDO);
    // Antes de desativar os controles de entrada, para o foco nunca ficar
    // sobre nada.
    _primeiro_campo()->SetFocus();
    _definir_estado_consulta(true);
    try {
        std::thread(&LumiralFrame::_buscar_em_segundo_plano, _elos.canal, _consultar, ip).detach();
    } catch (const std::exception&) {
        // Sem linha de execução (limite do sistema): uma consulta que falhou,
        // e os controles de entrada voltam.
        _finalizar_com_erro(std::string(MENSAGEM_ERRO_SERVICO));
    }
}

void LumiralFrame::_buscar_em_segundo_plano(std::shared_ptr<CanalDesfecho> canal, FuncaoConsulta consultar,
                                             std::string ip) {
    try {
        canal->enviar(consultar(ip));
    } catch (const FalhaComMensagem& falha) {
        canal->enviar(std::string(falha.what()));
    } catch (...) {
        // "std::bad_alloc" não diria nada ao usuário.
        canal->enviar(std::string(MENSAGEM_ERRO_SERVICO));
    }
}

void LumiralFrame::_receber_desfecho(const Desfecho& desfecho) {
    if (const auto* resultado = std::get_if<ResultadoIP>(&desfecho)) {
        _finalizar_com_sucesso(*resultado);
    } else {
        _finalizar_com_erro(std::get<std::string>(desfecho));
    }
}

void LumiralFrame::_finalizar_com_sucesso(const ResultadoIP& resultado) {
    _definir_estado_consulta(false);
    _definir_resultado(&resultado);
    _leiaute.definir_status(TEXTO_SUCESSO);
    falar(resultado.resumo_falado());
    _primeiro_campo()->SetFocus();
}

wxTextCtrl* LumiralFrame::_primeiro_campo() const {
    return resultado_controles.at(std::string(RESULTADO_CAMPOS.front().nome));
}

void LumiralFrame::_finalizar_com_erro(const std::string& mensagem) {
    _definir_estado_consulta(false);
    _mostrar_erro(mensagem);
}

void LumiralFrame::_mostrar_erro(const std::string& mensagem) {
    _leiaute.definir_status(mensagem);
    _definir_resultado_texto_temporario(std::string(PREFIXO_ERRO) + mensagem);
    falar(mensagem);
    _mostrar_caixa(this, mensagem, TITULO_ERRO, wxOK | wxICON_ERROR);
    _foco_inicial();
}

void LumiralFrame::limpar() {
    entrada_ip->Clear();
    _definir_resultado(nullptr);
    _leiaute.definir_status(TEXTO_LIMPOS);
    falar(TEXTO_LIMPOS);
    _foco_inicial();
}

std::string LumiralFrame::_obter_resultado_texto() const {
    std::string texto;
    for (const auto& campo : RESULTADO_CAMPOS) {
        const std::string valor = texto_utf8(resultado_controles.at(std::string(campo.nome))->GetValue());
        // Um texto provisório: não há resultado. Um valor que só o contém ("Sem
        // consulta Ltda") é resultado.
        if (valor == TEXTO_SEM_CONSULTA || valor == TEXTO_AGUARDANDO) return {};
        if (!texto.empty()) texto += '\n';
        texto += std::string(campo.rotulo) + ": " + valor;
    }
    return std::string(aparar(texto));
}

void LumiralFrame::copiar_resultado() {
    const std::string texto = _obter_resultado_texto();
    if (texto.empty()) {
        _leiaute.definir_status(TEXTO_NADA_A_COPIAR);
        falar(TEXTO_NADA_A_COPIAR);
        _mostrar_caixa(this, TEXTO_NADA_A_COPIAR, TITULO_COPIAR, wxOK | wxICON_INFORMATION);
        _foco_inicial();
        return;
    }
    if (_area->escrever_texto(texto)) {
        _leiaute.definir_status(TEXTO_COPIADO);
        falar(TEXTO_COPIADO);
        return;
    }
    _leiaute.definir_status(TEXTO_SEM_AREA);
    falar(TEXTO_SEM_AREA);
    _mostrar_caixa(this, TEXTO_SEM_AREA, TITULO_ERRO, wxOK | wxICON_ERROR);
}

}  // namespace lumiral
