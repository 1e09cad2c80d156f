// The speaking function built for the other bitness (-m32 -nostdlib, so that
// no 32-bit system library is needed): it must fail to load here. No header
// is included on purpose.
extern "C" __attribute__((visibility("default"))) int nvdaController_speakText(const wchar_t* texto) {
    return texto ? 0 : 1;
}
