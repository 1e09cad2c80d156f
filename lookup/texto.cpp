#include "lookup/texto.h"

#include "base/unicode.h"
#include "base/utf8.h"
#include "lookup/resultado_ip.h"

namespace lumiral {

namespace {

constexpr std::string_view RETICENCIAS = "…";

// Marcas, embutimentos, substituições e isolamentos bidirecionais.
bool _controle_de_direcao(char32_t codigo) {
    return codigo == 0x200E || codigo == 0x200F || codigo == 0x061C || (codigo >= 0x202A && codigo <= 0x202E) ||
           (codigo >= 0x2066 && codigo <= 0x2069);
}

// C0, DEL, C1 e os separadores de linha e de parágrafo.
bool _quebra_ou_controle(char32_t codigo) {
    return codigo < 0x20 || (codigo >= 0x7F && codigo <= 0x9F) || codigo == 0x2028 || codigo == 0x2029;
}

// Os espaços (Zs) que sobram depois que os controles e as quebras viram ' '.
bool _separador_de_espaco(char32_t codigo) {
    return codigo == 0x20 || codigo == 0xA0 || codigo == 0x1680 || (codigo >= 0x2000 && codigo <= 0x200A) ||
           codigo == 0x202F || codigo == 0x205F || codigo == 0x3000;
}

// O texto de fora é montado grafema a grafema: `saida` vai até o último
// visível, `espera` guarda os invisíveis depois dele, que só entram se outro
// visível vier (os das pontas nunca entram).
class Montagem {
public:
    Montagem(std::size_t limite_grafemas, std::size_t limite_codigos)
        : _limite_grafemas(limite_grafemas), _limite_codigos(limite_codigos) {}

    // Acrescenta um código; false quando o texto tem de ser cortado antes do
    // grafema dele.
    bool acrescentar(char32_t codigo) {
        if (_segmentador.comeca_grafema(codigo) && !_fechar_grafema()) return false;
        if (!sem_forma_visivel(codigo)) _visivel = true;
        ++_codigos_do_grafema;
        if (_contados + _codigos_do_grafema > _limite_codigos) {
            // Um grafema invisível do começo nunca entra, por mais longo que
            // seja; qualquer outro já não cabe.
            if (!_saida.empty() || _visivel) return false;
            _grafema.clear();
            return true;
        }
        escrever_codigo(_grafema, codigo);
        return true;
    }

    std::string terminar(bool cortado) {
        if (!cortado) cortado = !_fechar_grafema();
        if (cortado) return _saida + std::string(RETICENCIAS);
        if (_saida.empty()) return std::string(NAO_DISPONIVEL);
        _tirar_espacos_do_fim();
        return std::move(_saida);
    }

private:
    // Põe o grafema lido no texto; false quando ele não cabe nos limites.
    bool _fechar_grafema() {
        if (_codigos_do_grafema == 0) return true;
        if (_saida.empty() && _visivel) _tirar_invisiveis_do_comeco();
        if (!_saida.empty() || _visivel) {
            if (_grafemas + 1 > _limite_grafemas || _contados + _codigos_do_grafema > _limite_codigos) return false;
            ++_grafemas;
            _contados += _codigos_do_grafema;
            if (_visivel) {
                _saida += _espera;
                _saida += _grafema;
                _espera.clear();
            } else {
                _espera += _grafema;
            }
        }
        _grafema.clear();
        _codigos_do_grafema = 0;
        _visivel = false;
        return true;
    }

    // O primeiro grafema pode ser um espaço com marcas (" ́"): o texto não
    // começa pelo espaço, só pelas marcas.
    void _tirar_invisiveis_do_comeco() {
        std::size_t inicio = 0;
        while (inicio < _grafema.size()) {
            const CodigoLido lido = ler_codigo(_grafema, inicio);
            if (!sem_forma_visivel(lido.codigo)) break;
            inicio += lido.tamanho;
            --_codigos_do_grafema;
        }
        _grafema.erase(0, inicio);
    }

    // O último grafema pode ser um prefixo (U+0600 a U+0605) seguido de um
    // espaço, ou de um controle escrito como espaço, que se unem: o texto
    // não termina pelo espaço.
    void _tirar_espacos_do_fim() {
        std::size_t fim = _saida.size();
        for (std::size_t i = 0; i < _saida.size();) {
            const CodigoLido lido = ler_codigo(_saida, i);
            i += lido.tamanho;
            if (!_separador_de_espaco(lido.codigo)) fim = i;
        }
        _saida.resize(fim);
    }

    const std::size_t _limite_grafemas;
    const std::size_t _limite_codigos;
    SegmentadorDeGrafemas _segmentador;
    std::string _saida;
    std::string _espera;
    std::string _grafema;
    std::size_t _grafemas = 0;  // em _saida e _espera
    std::size_t _contados = 0;  // os códigos deles
    std::size_t _codigos_do_grafema = 0;
    bool _visivel = false;
};

}  // namespace

std::string_view aparar(std::string_view texto) {
    const auto inicio = texto.find_first_not_of(ESPACOS);
    if (inicio == std::string_view::npos) return {};
    const auto fim = texto.find_last_not_of(ESPACOS);
    return texto.substr(inicio, fim - inicio + 1);
}

std::string _texto_de_fora_limitado(std::string_view texto, std::size_t grafemas, std::size_t codigos) {
    Montagem montagem(grafemas, codigos);
    for (std::size_t i = 0; i < texto.size();) {
        const auto [codigo, tamanho] = ler_codigo(texto, i);
        i += tamanho;
        if (_controle_de_direcao(codigo)) continue;
        if (!montagem.acrescentar(_quebra_ou_controle(codigo) ? U' ' : codigo)) return montagem.terminar(true);
    }
    return montagem.terminar(false);
}

std::string texto_de_fora(std::string_view texto) {
    return _texto_de_fora_limitado(texto, LIMITE_TEXTO_DE_FORA, LIMITE_CODIGOS_TEXTO_DE_FORA);
}

std::string_view aparar_endereco(std::string_view texto) {
    std::size_t inicio = texto.size();
    std::size_t fim = 0;
    for (std::size_t i = 0; i < texto.size();) {
        const auto [codigo, tamanho] = ler_codigo(texto, i);
        if (!sem_forma_visivel(codigo)) {
            if (inicio == texto.size()) inicio = i;
            fim = i + tamanho;
        }
        i += tamanho;
    }
    if (inicio == texto.size()) return {};
    return texto.substr(inicio, fim - inicio);
}

}  // namespace lumiral
