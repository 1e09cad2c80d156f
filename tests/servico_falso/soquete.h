// As poucas chamadas de soquete TCP de que o serviço falso precisa. Todo
// soquete é não bloqueante: quem chama espera com esperar_* e um limite, para
// que nenhuma linha de execução fique numa chamada que a parada não interrompe.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

namespace lumiral::teste::soquete {

/// O identificador de um soquete; largo o bastante para um SOCKET do Winsock.
using Descritor = std::intptr_t;
inline constexpr Descritor INVALIDO = -1;

/// O que receber e enviar devolvem além de uma contagem de bytes.
inline constexpr long FECHADO = 0;     ///< receber: o outro lado fechou o seu lado
inline constexpr long SEM_DADOS = -1;  ///< nada para ler, ou sem espaço para enviar, agora
inline constexpr long ERRO = -2;       ///< a conexão está quebrada

/// Prepara a camada de soquetes da plataforma; pode ser chamada mais de uma vez.
void iniciar();

/// Um soquete TCP ligado a um endereço IPv4 ou IPv6 numérico e a uma porta (0:
/// qualquer porta livre), escutando com a fila de conexões do tamanho dado.
/// Lança std::runtime_error com o endereço e o motivo dado pelo sistema.
Descritor ouvir(const std::string& endereco, std::uint16_t porta, int fila);

/// Um soquete TCP ligado ao endereço e a uma porta livre, mas que nunca escuta:
/// uma conexão a essa porta é recusada enquanto ele estiver aberto.
Descritor reservar_porta(const std::string& endereco);

std::uint16_t porta_local(Descritor soquete);

/// Uma conexão à espera, ou INVALIDO quando não há nenhuma.
Descritor aceitar(Descritor ouvinte);

Descritor conectar_sem_esperar(const std::string& endereco, std::uint16_t porta);

/// Espera até `limite` por algo para ler (ou pelo fechamento do outro lado, ou
/// por um erro); verdadeiro quando é assim.
bool esperar_leitura(Descritor soquete, std::chrono::milliseconds limite);

/// Espera até `limite` por espaço para enviar (numa conexão sendo feita: até
/// ela se completar ou falhar); verdadeiro quando é assim.
bool esperar_escrita(Descritor soquete, std::chrono::milliseconds limite);

bool conectado(Descritor soquete);

/// Bytes lidos (> 0), FECHADO, SEM_DADOS ou ERRO.
long receber(Descritor soquete, char* destino, std::size_t tamanho);

/// Bytes enviados (> 0), SEM_DADOS ou ERRO. Nunca gera um sinal quando o outro
/// lado já foi embora.
long enviar(Descritor soquete, const char* dados, std::size_t tamanho);

/// Encerra o lado do envio: o outro lado lê o fim do fluxo depois do que foi enviado.
void encerrar_envio(Descritor soquete);

/// Faz do próximo fechar um reset (RST), que descarta o que ainda não saiu.
void redefinir_ao_fechar(Descritor soquete);

void fechar(Descritor soquete);

}  // namespace lumiral::teste::soquete
