// Onde termina um caractere como o usuário o vê (um grafema estendido do UAX
// #29), e quais não têm forma visível.
#pragma once

#include <cstddef>
#include <cstdint>

namespace lumiral {

/// Lê um texto código a código e diz onde começa cada grafema.
class SegmentadorDeGrafemas {
public:
    /// Se um grafema começa neste código, o seguinte do texto.
    bool comeca_grafema(char32_t codigo);

private:
    std::uint8_t _anterior = 0;
    bool _inicio = true;
    std::size_t _indicadores_seguidos = 0;
    // ExtPict Extend* ZWJ até aqui: 1 depois do pictográfico e das extensões,
    // 2 logo depois do U+200D.
    int _emoji = 0;
    // Consoante [Extend Linker]* até aqui: 1 sem um Linker, 2 com pelo menos um.
    int _conjunto = 0;
};

/// White_Space ou Default_Ignorable_Code_Point (U+200B, U+2060, U+FEFF...).
bool sem_forma_visivel(char32_t codigo);

}  // namespace lumiral
