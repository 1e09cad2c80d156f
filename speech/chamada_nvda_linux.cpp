// The screen reader's library exists only on Windows; here the same search
// and call run so that they can be tested with stand-ins, while the desktop's
// speech server is what users hear (driver_speechd_linux.cpp).
#include "speech/chamada_nvda.h"

namespace lumiral::plataforma {

int chamar_falar_texto(void* funcao, const wchar_t* texto) {
    using Falar = int (*)(const wchar_t*);
    return reinterpret_cast<Falar>(funcao)(texto);
}

}  // namespace lumiral::plataforma
