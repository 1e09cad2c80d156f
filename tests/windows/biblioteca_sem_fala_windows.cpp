// Uma DLL com o nome da biblioteca do leitor de telas que carrega mas não tem
// nvdaController_speakText: a busca precisa passar por ela.
extern "C" __declspec(dllexport) int __stdcall nvdaController_testIfRunning() { return 0; }
