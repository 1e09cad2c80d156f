// A library that any loader test can open: one exported function.
extern "C" __attribute__((visibility("default"))) int lumiral_exemplo() { return 42; }
