#pragma once

#include <string>

namespace lumiral {

class AreaTransferencia {
public:
    virtual ~AreaTransferencia() = default;
    /// Como texto simples, oferecido depois, sem esperar, a quem a guarda quando
    /// o programa termina. False quando ela não abre (outro programa a ocupa) ou
    /// recusa o texto; o conteúdo fica então como estava.
    virtual bool escrever_texto(const std::string& texto) = 0;
};

class AreaTransferenciaSistema : public AreaTransferencia {
public:
    bool escrever_texto(const std::string& texto) override;
};

}  // namespace lumiral
