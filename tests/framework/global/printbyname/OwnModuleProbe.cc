// A shared module built from the library's module look-up, as libvelta.so
// holds it: it answers what the look-up finds among its own exports.
// (A .cc file: the folder's .cpp files make up the test program.)
#include "framework/global/OwnModule.h"

#define PROBE_EXPORT extern "C" __attribute__((visibility("default")))

PROBE_EXPORT void ex_impressao_nota_saida_tarsilo(void*) {}

// Bit 1: its own routine found at its own address; bit 2: a routine of the
// program that loaded it not found; bit 4: a routine of the C library not
// found; -1: no handle of its own.
PROBE_EXPORT int velta_probe_own_module() {
    const velta::framework::OwnModule module;
    if (!module.Loaded())
        return -1;
    int found = 0;
    if (module.Find("ex_impressao_nota_saida_tarsilo") ==
        reinterpret_cast<void*>(&ex_impressao_nota_saida_tarsilo))
        found |= 1;
    if (module.Find("ex_rotina_que_nao_e_de_impressao") == nullptr)
        found |= 2;
    if (module.Find("puts") == nullptr)
        found |= 4;
    return found;
}
