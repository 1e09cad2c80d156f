// A DLL under the screen reader library's name that loads but lacks
// nvdaController_speakText: the search must pass it over.
extern "C" __declspec(dllexport) int __stdcall nvdaController_testIfRunning() { return 0; }
