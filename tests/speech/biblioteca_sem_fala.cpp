// A library under the screen reader library's name that loads but lacks
// nvdaController_speakText: the search must pass it over.
extern "C" __attribute__((visibility("default"))) int nvdaController_testIfRunning() { return 0; }
