// A biblioteca do leitor de telas só existe no Windows; aqui, a mesma chamada
// serve a qualquer uma que a imite.
#include "speech/chamada_nvda.h"

namespace lumiral::plataforma {

int chamar_falar_texto(void* funcao, const wchar_t* texto) {
    using Falar = int (*)(const wchar_t*);
    return reinterpret_cast<Falar>(funcao)(texto);
}

}  // namespace lumiral::plataforma
