#pragma once

// The client trade-bill layouts as both consoles print them by name: the
// console's selected notes (key 8) and its chosen trade-bill query reach
// the invoiced-notes screen's layouts (Sinclove, Lomberica) through a
// hidden screen of their own. Each takes the address of the console's
// global instance (F_eDoc_Nativo or F_eDoc); any other address is refused.

extern "C" __attribute__((visibility("default"))) void EX_EDOC_IMPRESSAO_DUPLICATA_SINCLOVE(
    void* F_eDoc_Nativo);
extern "C" __attribute__((visibility("default"))) void EX_EDOC_IMPRESSAO_DUPLICATA_LOMBERICA(
    void* F_eDoc_Nativo);
extern "C" __attribute__((visibility("default"))) void EX_IMPRESSAO_DUPLICATA_SINCLOVE(
    void* F_eDoc_Nativo);
