#include "speech/fala.h"

#include "speech/biblioteca_dinamica.h"
#include "speech/fala_sistema.h"

namespace lumiral {

namespace {

constexpr const char* _FUNCAO_FALAR = "nvdaController_speakText";

// Written once by iniciar_fala before any thread exists; read-only afterwards.
// A loaded library is never released.
BibliotecaFala _NVDA;

constexpr char32_t _SUBSTITUTO = 0xFFFD;

// Decodes one UTF-8 sequence at texto[i], advancing i; U+FFFD for bad bytes.
char32_t _proximo_codigo(std::string_view texto, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(texto[k]); };
    const unsigned char primeiro = byte(i++);
    if (primeiro < 0x80) return primeiro;
    std::size_t seguintes;
    char32_t codigo;
    char32_t minimo;
    if ((primeiro & 0xE0) == 0xC0) {
        seguintes = 1, codigo = primeiro & 0x1F, minimo = 0x80;
    } else if ((primeiro & 0xF0) == 0xE0) {
        seguintes = 2, codigo = primeiro & 0x0F, minimo = 0x800;
    } else if ((primeiro & 0xF8) == 0xF0) {
        seguintes = 3, codigo = primeiro & 0x07, minimo = 0x10000;
    } else {
        return _SUBSTITUTO;
    }
    for (std::size_t k = 0; k < seguintes; ++k) {
        if (i >= texto.size() || (byte(i) & 0xC0) != 0x80) return _SUBSTITUTO;
        codigo = (codigo << 6) | (byte(i++) & 0x3F);
    }
    if (codigo < minimo || codigo > 0x10FFFF || (codigo >= 0xD800 && codigo <= 0xDFFF)) return _SUBSTITUTO;
    return codigo;
}

}  // namespace

std::wstring _para_texto_largo(std::string_view texto) {
    std::wstring saida;
    saida.reserve(texto.size());
    for (std::size_t i = 0; i < texto.size();) {
        const char32_t codigo = _proximo_codigo(texto, i);
        if constexpr (sizeof(wchar_t) == 2) {
            if (codigo >= 0x10000) {
                const char32_t resto = codigo - 0x10000;
                saida += static_cast<wchar_t>(0xD800 + (resto >> 10));
                saida += static_cast<wchar_t>(0xDC00 + (resto & 0x3FF));
                continue;
            }
        }
        saida += static_cast<wchar_t>(codigo);
    }
    return saida;
}

BibliotecaFala _carregar_nvda_de(const std::string& diretorio) {
    if (diretorio.empty()) return {};
    for (const std::string_view nome : NVDA_DLL_NAMES) {
        const std::string caminho = plataforma::juntar_caminho(diretorio, std::string(nome));
        if (!plataforma::existe(caminho)) continue;
        void* biblioteca = plataforma::carregar_biblioteca(caminho);
        if (!biblioteca) continue;
        if (void* funcao = plataforma::obter_funcao(biblioteca, _FUNCAO_FALAR)) return {biblioteca, funcao};
        plataforma::liberar_biblioteca(biblioteca);
    }
    return {};
}

BibliotecaFala _carregar_nvda() { return _carregar_nvda_de(plataforma::diretorio_do_executavel()); }

void iniciar_fala() {
    _NVDA = _carregar_nvda();
    if (!_NVDA) iniciar_fala_sistema();
}

void falar(std::string_view texto) {
    if (texto.empty()) return;
    if (!_NVDA) {
        falar_pelo_sistema(texto);
        return;
    }
    try {
        const std::wstring largo = _para_texto_largo(texto);
        plataforma::chamar_falar_texto(_NVDA.falar_texto, largo.c_str());
    } catch (...) {
        // Speech is optional: a failed conversion or call is not reported.
    }
}

}  // namespace lumiral
