// Uma biblioteca que qualquer teste do carregador pode abrir: uma função exportada.
extern "C" __attribute__((visibility("default"))) int lumiral_exemplo() { return 42; }
