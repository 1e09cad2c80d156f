// Writing plain text to the system clipboard.
#pragma once

#include <string>

namespace lumiral {

class AreaTransferencia {
public:
    virtual ~AreaTransferencia() = default;
    /// Opens the clipboard, places the UTF-8 text on it as plain text and
    /// closes it, then offers it to whatever keeps the clipboard after the
    /// program ends, without waiting for an answer. False when the clipboard
    /// can't be opened (another program holds it, or there is none) or
    /// refuses the text; its content is then left as it was.
    virtual bool escrever_texto(const std::string& texto) = 0;
};

/// The real clipboard, through wxTheClipboard.
class AreaTransferenciaSistema : public AreaTransferencia {
public:
    bool escrever_texto(const std::string& texto) override;
};

}  // namespace lumiral
