// O tamanho da janela principal, em pixels independentes do dispositivo
// (DIPs): o toolkit os converte em pixels conforme a escala da tela
// (FromDIP). A janela vazia da medição de início abre no tamanho preferido.
#pragma once

namespace lumiral {

/// O tamanho da área cliente com que a janela abre quando o conteúdo não
/// precisa de mais e a área de trabalho da tela o comporta. O tamanho do
/// próprio conteúdo, medido pelos seus textos, vale onde for maior.
inline constexpr int LARGURA_INICIAL_DIP = 640, ALTURA_INICIAL_DIP = 560;

}  // namespace lumiral
