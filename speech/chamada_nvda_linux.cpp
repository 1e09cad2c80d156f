// A biblioteca do leitor de telas só existe no Windows; aqui, a mesma busca e
// a mesma chamada rodam com qualquer biblioteca que a imite, enquanto o que
// os usuários ouvem é o servidor de fala do desktop
// (driver_speechd_linux.cpp).
#include "speech/chamada_nvda.h"

namespace lumiral::plataforma {

int chamar_falar_texto(void* funcao, const wchar_t* texto) {
    using Falar = int (*)(const wchar_t*);
    return reinterpret_cast<Falar>(funcao)(texto);
}

}  // namespace lumiral::plataforma
