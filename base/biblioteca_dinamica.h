// O único carregador de bibliotecas compartilhadas: por caminho completo ou,
// as do sistema, pelo soname.
#pragma once

#include <filesystem>
#include <string>

namespace lumiral::plataforma {

/// Pasta absoluta do executável, perguntada ao sistema (nunca tirada de
/// argv[0]); vazia quando ele não sabe dizer.
std::filesystem::path diretorio_do_executavel();

/// Carrega exatamente este caminho absoluto (um relativo não carrega nada), e
/// só um arquivo comum: abrir um FIFO ou um dispositivo pode bloquear. As
/// dependências nunca vêm da pasta de trabalho. nullptr em qualquer falha.
void* carregar_biblioteca(const std::filesystem::path& caminho);

/// Carrega pelo nome do arquivo ("libcurl.so.4"), achado como uma biblioteca
/// ligada ao programa seria (no Windows, só na pasta do sistema). Um nome com
/// pasta não carrega nada.
void* carregar_biblioteca_do_sistema(const std::string& nome);

/// Endereço do símbolo exportado, sem decoração, ou nullptr.
void* obter_funcao(void* biblioteca, const char* nome);

/// O mesmo, guardado em `funcao` com o tipo dela; diz se achou.
template <typename Funcao>
bool obter_funcao(void* biblioteca, const char* nome, Funcao& funcao) {
    funcao = reinterpret_cast<Funcao>(obter_funcao(biblioteca, nome));
    return funcao != nullptr;
}

/// Libera uma biblioteca que se mostrou inutilizável.
void liberar_biblioteca(void* biblioteca);

}  // namespace lumiral::plataforma
