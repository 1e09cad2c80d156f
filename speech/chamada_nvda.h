// A chamada à função de falar do leitor de telas, depois que ela foi achada
// (a busca é de driver_nvda.cpp). Um arquivo pequeno por plataforma:
// chamada_nvda_linux.cpp e chamada_nvda_windows.cpp.
#pragma once

namespace lumiral::plataforma {

/// Chama uma `int nvdaController_speakText(const wchar_t*)` já resolvida, com
/// a convenção de chamada que a biblioteca do leitor de telas usa nesta
/// plataforma (stdcall no Windows), e devolve o status dela.
int chamar_falar_texto(void* funcao, const wchar_t* texto);

}  // namespace lumiral::plataforma
