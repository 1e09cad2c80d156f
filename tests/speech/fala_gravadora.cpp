// Um substituto da biblioteca de controle do leitor de telas: exporta
// nvdaController_speakText e acrescenta cada texto que recebe, em UTF-8, ao
// arquivo indicado em LUMIRAL_TESTE_FALA_ARQUIVO. Um registro por linha; "\",
// a quebra de linha e o retorno de carro viram \\, \n e \r.
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void _acrescentar_utf8(std::string& saida, char32_t c) {
    if (c < 0x80) {
        saida += static_cast<char>(c);
    } else if (c < 0x800) {
        saida += static_cast<char>(0xC0 | (c >> 6));
        saida += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        saida += static_cast<char>(0xE0 | (c >> 12));
        saida += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        saida += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        saida += static_cast<char>(0xF0 | (c >> 18));
        saida += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        saida += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        saida += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string _registro(const wchar_t* texto) {
    std::string saida;
    for (const wchar_t* p = texto; *p; ++p) {
        char32_t c = static_cast<char32_t>(*p);
        if constexpr (sizeof(wchar_t) == 2) {
            if (c >= 0xD800 && c <= 0xDBFF && p[1] >= 0xDC00 && p[1] <= 0xDFFF) {
                c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<char32_t>(p[1]) - 0xDC00);
                ++p;
            }
        }
        if (c == '\\') saida += "\\\\";
        else if (c == '\n') saida += "\\n";
        else if (c == '\r') saida += "\\r";
        else _acrescentar_utf8(saida, c);
    }
    return saida;
}

}  // namespace

extern "C"
#if defined(_WIN32)
__declspec(dllexport) int __stdcall
#else
__attribute__((visibility("default"))) int
#endif
nvdaController_speakText(const wchar_t* texto) {
    const char* arquivo = std::getenv("LUMIRAL_TESTE_FALA_ARQUIVO");
    if (!arquivo || !texto) return 0;
    if (std::FILE* f = std::fopen(arquivo, "ab")) {
        const std::string linha = _registro(texto) + "\n";
        std::fwrite(linha.data(), 1, linha.size(), f);
        std::fclose(f);
    }
    return 0;
}
