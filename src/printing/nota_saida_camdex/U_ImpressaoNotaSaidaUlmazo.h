#pragma once

// The Ulmazo outbound-invoice form: the Tessadino form with most blocks three
// lines higher, the number in the top right corner and no outbound mark.

class TF_Nota_Faturada;

namespace velta::printing {
struct LayoutTessadino;
}

const velta::printing::LayoutTessadino& LayoutNotaSaidaUlmazo();

void ImpressaoNotaSaidaUlmazo(TF_Nota_Faturada** F_Nota_Faturada);

// The export the invoiced-notes screen finds by name.
extern "C" __attribute__((visibility("default"))) void ex_ImpressaoNotaSaidaUlmazo(
    void* F_Nota_Faturada);
