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

using lumiral::fuzz::exigir;

namespace {

// Trimming a trimmed text changes nothing, so comparing with the output of aparar checks both
// ends; the empty text needs its own test, as it would equal itself.
bool aparado(std::string_view texto) { return !texto.empty() && lumiral::aparar(texto) == texto; }

// Decodes the bytes without calling the library under test. An empty text counts as valid here;
// aparado is what refuses it.
bool utf8_valido(std::string_view texto) {
    std::size_t i = 0;
    while (i < texto.size()) {
        const auto c = static_cast<unsigned char>(texto[i]);
        // n is how many continuation bytes the lead byte announces, and ponto starts with its
        // payload bits. A stray continuation byte such as 0x80 fits no pattern and is refused.
        std::size_t n = 0;
        std::uint32_t ponto = 0;
        if (c < 0x80) { ++i; continue; }
        if ((c & 0xE0) == 0xC0) { n = 1; ponto = c & 0x1F; }
        else if ((c & 0xF0) == 0xE0) { n = 2; ponto = c & 0x0F; }
        else if ((c & 0xF8) == 0xF0) { n = 3; ponto = c & 0x07; }
        else return false;
        // The last continuation byte sits at i + n, so a cut sequence fails before any read past
        // the end: a lone C3 has n = 1 and size 1, and 1 >= 1.
        if (i + n >= texto.size()) return false;
        for (std::size_t k = 1; k <= n; ++k) {
            const auto seguinte = static_cast<unsigned char>(texto[i + k]);
            if ((seguinte & 0xC0) != 0x80) return false;
            ponto = ponto << 6 | (seguinte & 0x3F);
        }
        // Smallest code point that needs n continuation bytes, which refuses overlong forms: C0 80
        // decodes to 0, below 0x80, while C3 A9 gives 0xE9 and passes.
        const std::uint32_t minimo[] = {0, 0x80, 0x800, 0x10000};
        if (ponto < minimo[n] || ponto > 0x10FFFF || (ponto >= 0xD800 && ponto <= 0xDFFF)) return false;
        i += n + 1;
    }
    return true;
}

// No máximo LIMITE_TEXTO_DE_FORA caracteres, talvez seguidos de "…"; nenhum
// caractere de controle, separador de linha ou de parágrafo, nem controle
// bidirecional.
bool uma_linha_limitada(std::string_view texto) {
    std::size_t caracteres = 0;
    for (std::size_t i = 0; i < texto.size(); ++i) {
        const auto c = static_cast<unsigned char>(texto[i]);
        // Skipping continuation bytes counts characters, not bytes, so the three-byte "…" adds
        // one.
        if ((c & 0xC0) != 0x80) ++caracteres;
        if (c < 0x20 || c == 0x7F) return false;
        // Gives 0 past the end, which lies in none of the ranges below, so a cut sequence matches
        // no control.
        const auto seguinte = [&](std::size_t k) {
            return i + k < texto.size() ? static_cast<unsigned char>(texto[i + k]) : 0u;
        };
        if (c == 0xC2 && seguinte(1) >= 0x80 && seguinte(1) <= 0x9F) return false;
        // U+2028 to U+202E: the two separators, then the bidirectional embeddings and overrides.
        // The next test covers the isolates, U+2066 to U+2069.
        if (c == 0xE2 && seguinte(1) == 0x80 && seguinte(2) >= 0xA8 && seguinte(2) <= 0xAE) return false;
        if (c == 0xE2 && seguinte(1) == 0x81 && seguinte(2) >= 0xA6 && seguinte(2) <= 0xA9) return false;
    }
    return caracteres <= lumiral::LIMITE_TEXTO_DE_FORA + 1;
}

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
