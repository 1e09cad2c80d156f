// Escrita de texto simples na área de transferência do sistema.
#pragma once

#include <string>

namespace lumiral {

class AreaTransferencia {
public:
    virtual ~AreaTransferencia() = default;
    /// Abre a área de transferência, põe nela o texto UTF-8 como texto simples
    /// e a fecha; depois o oferece a quem guarda a área de transferência
    /// quando o programa termina, sem esperar resposta. Falso quando a área de
    /// transferência não pode ser aberta (outro programa a ocupa, ou não há
    /// nenhuma) ou recusa o texto; o conteúdo dela fica então como estava.
    virtual bool escrever_texto(const std::string& texto) = 0;
};

/// A área de transferência de verdade, pelo wxTheClipboard.
class AreaTransferenciaSistema : public AreaTransferencia {
public:
    bool escrever_texto(const std::string& texto) override;
};

}  // namespace lumiral
