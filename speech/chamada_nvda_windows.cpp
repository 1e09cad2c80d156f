#include "speech/chamada_nvda.h"

namespace lumiral::plataforma {

int chamar_falar_texto(void* funcao, const wchar_t* texto) {
    using FalarTexto = int(__stdcall*)(const wchar_t*);
    return reinterpret_cast<FalarTexto>(funcao)(texto);
}

}  // namespace lumiral::plataforma
