// A segmentação em grafemas contra o arquivo de conformidade do próprio
// Unicode (GraphemeBreakTest.txt, da mesma versão que as propriedades): cada
// linha dá os códigos e onde há e onde não há quebra.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/unicode.h"

namespace {

TEST(Grafemas, ConformeOArquivoDeTesteDoUnicode) {
    std::ifstream arquivo(LUMIRAL_TESTE_GRAFEMAS);
    ASSERT_TRUE(arquivo) << LUMIRAL_TESTE_GRAFEMAS;
    std::size_t conferidas = 0;
    std::string linha;
    for (std::size_t numero = 1; std::getline(arquivo, linha); ++numero) {
        linha = linha.substr(0, linha.find('#'));
        std::istringstream partes(linha);
        std::vector<char32_t> codigos;
        std::vector<bool> quebras;  // antes de cada código
        std::string parte;
        bool quebra = false;
        while (partes >> parte) {
            if (parte == "÷" || parte == "×") {
                quebra = parte == "÷";
            } else {
                codigos.push_back(static_cast<char32_t>(std::stoul(parte, nullptr, 16)));
                quebras.push_back(quebra);
            }
        }
        if (codigos.empty()) continue;
        lumiral::SegmentadorDeGrafemas segmentador;
        std::vector<bool> obtidas;
        for (const char32_t codigo : codigos) obtidas.push_back(segmentador.comeca_grafema(codigo));
        EXPECT_EQ(obtidas, quebras) << "linha " << numero << ": " << linha;
        ++conferidas;
    }
    // Um arquivo lido pela metade não passa por inteiro: o da versão 15.0 tem 602 casos.
    EXPECT_GE(conferidas, 600u);
}

TEST(SemFormaVisivel, EspacosEIgnoraveisSimLetrasEMarcasNao) {
    for (const char32_t codigo : {0x20u, 0x09u, 0xA0u, 0x3000u, 0x200Bu, 0x2060u, 0xFEFFu, 0x200Du, 0xFE0Fu, 0xE0041u}) {
        EXPECT_TRUE(lumiral::sem_forma_visivel(codigo)) << std::hex << static_cast<unsigned>(codigo);
    }
    for (const char32_t codigo : {0x41u, 0xE7u, 0x301u, 0x1F1E7u, 0x1112u, 0xFFFDu, 0x10FFFFu - 2}) {
        EXPECT_FALSE(lumiral::sem_forma_visivel(codigo)) << std::hex << static_cast<unsigned>(codigo);
    }
}

}  // namespace
