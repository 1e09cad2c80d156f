// Como uma consulta terminou, como um valor comparável, para que uma linha de
// tabela diga junto o tipo de falha esperado e o seu texto exato.
#pragma once

#include <functional>
#include <ostream>
#include <string>

#include "lookup/erros.h"
#include "lookup/resultado_ip.h"

namespace lumiral::teste {

enum class Tipo { sucesso, erro_entrada, falha_consulta, outra_excecao };

struct Desfecho {
    Tipo tipo;
    std::string mensagem;  ///< o texto da falha; vazio num sucesso

    bool operator==(const Desfecho& outro) const { return tipo == outro.tipo && mensagem == outro.mensagem; }
};

inline Desfecho sucesso() { return {Tipo::sucesso, ""}; }
inline Desfecho erro_entrada(const std::string& m) { return {Tipo::erro_entrada, m}; }
inline Desfecho falha_consulta(const std::string& m) { return {Tipo::falha_consulta, m}; }

/// Roda a chamada; num sucesso, entrega também o registro a `com_resultado`.
inline Desfecho desfecho_de(const std::function<ResultadoIP()>& chamada,
                            const std::function<void(const ResultadoIP&)>& com_resultado = {}) {
    try {
        const ResultadoIP resultado = chamada();
        if (com_resultado) com_resultado(resultado);
        return sucesso();
    } catch (const ErroEntrada& e) {
        return erro_entrada(e.what());
    } catch (const FalhaConsulta& e) {
        return falha_consulta(e.what());
    } catch (const std::exception& e) {
        return {Tipo::outra_excecao, e.what()};
    }
}

inline std::ostream& operator<<(std::ostream& saida, const Desfecho& d) {
    static const char* const nomes[] = {"sucesso", "ErroEntrada", "FalhaConsulta", "outra exceção"};
    return saida << nomes[static_cast<int>(d.tipo)] << "(\"" << d.mensagem << "\")";
}

}  // namespace lumiral::teste
