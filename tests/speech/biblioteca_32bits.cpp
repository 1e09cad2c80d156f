// A função de falar compilada para a outra arquitetura (-m32 -nostdlib, para
// que nenhuma biblioteca de sistema de 32 bits seja necessária): aqui ela
// precisa falhar ao carregar. De propósito, nenhum cabeçalho é incluído.
extern "C" __attribute__((visibility("default"))) int nvdaController_speakText(const wchar_t* texto) {
    return texto ? 0 : 1;
}
