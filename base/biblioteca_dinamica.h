// O único carregador de bibliotecas compartilhadas: a biblioteca do leitor de
// telas pelo caminho completo, as bibliotecas do sistema (libcurl, libspeechd)
// pelo soname, e uma função achada em qualquer uma delas. Uma implementação
// pequena por plataforma: biblioteca_dinamica_linux.cpp (dlopen) e
// biblioteca_dinamica_windows.cpp (LoadLibraryExW).
#pragma once

#include <filesystem>
#include <string>

namespace lumiral::plataforma {

/// Pasta absoluta do executável em execução, perguntada ao sistema
/// operacional (nunca tirada de argv[0] nem da pasta de trabalho). Vazia
/// quando o sistema não sabe dizer.
std::filesystem::path diretorio_do_executavel();

/// Carrega a biblioteca exatamente deste caminho absoluto (nunca procurada no
/// caminho de bibliotecas nem na pasta de trabalho; um caminho relativo ou um
/// nome sozinho não carrega nada), e só quando ela é um arquivo comum: abrir
/// qualquer outra coisa com esse nome (um FIFO, um dispositivo) pode
/// bloquear. As dependências dela são procuradas onde o sistema guarda as
/// bibliotecas (no Windows, também na pasta dela), nunca na pasta de
/// trabalho. Devolve um identificador opaco, ou nullptr em qualquer falha.
void* carregar_biblioteca(const std::filesystem::path& caminho);

/// Carrega uma biblioteca do sistema só pelo nome do arquivo (um soname como
/// "libcurl.so.4"), achada pelo carregador do sistema como uma biblioteca
/// ligada ao programa seria: no Windows, só na pasta do sistema. Um nome com
/// pasta, ou vazio, não carrega nada. Devolve um identificador opaco ou
/// nullptr.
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
