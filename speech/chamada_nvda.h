#pragma once

namespace lumiral::plataforma {

/// Chama `int nvdaController_speakText(const wchar_t*)` com a convenção de
/// chamada da plataforma (stdcall no Windows).
int chamar_falar_texto(void* funcao, const wchar_t* texto);

}  // namespace lumiral::plataforma
