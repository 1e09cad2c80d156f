// O tratamento da resposta com qualquer status HTTP e qualquer corpo: os dois
// primeiros bytes dão o status (de 0 a 999), o resto é o corpo. O desfecho é ou
// um ResultadoIP cujos dez campos são texto UTF-8 válido, não vazio, aparado,
// de uma linha, limitado e sem controles de direção, ou exatamente uma das
// mensagens de falha da consulta com o seu tipo (um motivo segue a mesma
// forma); nunca outra exceção.
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "lookup/campos.h"
#include "lookup/consulta_interna.h"
#include "lookup/erros.h"
#include "lookup/texto.h"
#include "lookup/validar_ip.h"
#include "tests/fuzz/exigir.h"
#include "tests/fuzz/texto_de_fora_valido.h"

using lumiral::fuzz::exigir;
using lumiral::fuzz::uma_linha_limitada;
using lumiral::fuzz::utf8_valido;

namespace {

// Trimming a trimmed text changes nothing, so comparing with the output of aparar checks both
// ends; the empty text needs its own test, as it would equal itself.
bool aparado(std::string_view texto) { return !texto.empty() && lumiral::aparar(texto) == texto; }

void conferir_resultado(const lumiral::ResultadoIP& resultado) {
    for (const auto& campo : lumiral::RESULTADO_CAMPOS) {
        const std::string& texto = resultado.campo(campo.nome);
        exigir(aparado(texto), "todo campo é não vazio e sem espaço nas pontas", texto);
        exigir(utf8_valido(texto), "todo campo é UTF-8 válido", texto);
        exigir(uma_linha_limitada(texto), "todo campo é uma linha limitada, sem controles", texto);
    }
}

// An error status settles the message whatever the body holds; a body that is not JSON comes next,
// and only what remains may be the empty answer or a reason.
void conferir_falha(const lumiral::FalhaConsulta& falha, long status, std::string_view corpo) {
    const std::string_view mensagem = falha.what();
    const bool de_erro = status >= 400 && status <= 599;
    if (de_erro) {
        exigir(mensagem == lumiral::MENSAGEM_ERRO_SERVICO, "um status de erro dá a falha do serviço", mensagem);
        return;
    }
    if (!nlohmann::json::accept(corpo)) {
        exigir(mensagem == lumiral::MENSAGEM_RESPOSTA_INVALIDA, "um corpo que não é JSON é inválido", mensagem);
        return;
    }
    if (mensagem == lumiral::MENSAGEM_RESPOSTA_VAZIA) return;
    const std::string_view prefixo = lumiral::PREFIXO_MOTIVO;
    // The size test runs first: it demands at least one byte between prefix and final dot, and
    // keeps substr and back within the text.
    exigir(mensagem.size() > prefixo.size() + 1 && mensagem.substr(0, prefixo.size()) == prefixo &&
               mensagem.back() == '.',
           "qualquer outra falha é a do motivo", mensagem);
    const std::string_view motivo = mensagem.substr(prefixo.size(), mensagem.size() - prefixo.size() - 1);
    exigir(aparado(motivo), "o motivo é não vazio e sem espaço nas pontas", motivo);
    exigir(uma_linha_limitada(motivo), "o motivo é uma linha limitada, sem controles", motivo);
    exigir(utf8_valido(mensagem), "a mensagem é UTF-8 válido", mensagem);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    if (tamanho < 2) return 0;
    // Low byte first: C8 00 gives 200, and E8 03 gives 1000, which wraps to 0.
    const long status = (dados[0] | dados[1] << 8) % 1000;
    const std::string_view corpo(reinterpret_cast<const char*>(dados + 2), tamanho - 2);
    try {
        const lumiral::ResultadoIP resultado = lumiral::_interpretar_resposta(status, corpo);
        // exigir aborts instead of throwing, so the handlers below cannot swallow a violation
        // found inside this try.
        exigir(!(status >= 400 && status <= 599), "um status de erro nunca dá resultado");
        conferir_resultado(resultado);
    } catch (const lumiral::ErroEntrada& erro) {
        exigir(std::string_view(erro.what()) == lumiral::MENSAGEM_IP_INVALIDO,
               "o único erro de entrada da resposta é o de IP inválido", erro.what());
    } catch (const lumiral::FalhaConsulta& falha) {
        conferir_falha(falha, status, corpo);
    } catch (const std::exception& outra) {
        exigir(false, "nenhuma outra exceção", outra.what());
    } catch (...) {
        exigir(false, "nenhuma outra exceção");
    }
    return 0;
}
