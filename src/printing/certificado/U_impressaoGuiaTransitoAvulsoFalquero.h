#pragma once

// The Falquero transit guide: 12 product lines a page (from row 11, five
// columns to the left, under "METODO_C"; else from row 12), the observation
// in three pieces of 126 characters, the dialog's Falquero block.

class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

namespace certificado {
struct LayoutTotais;
}

// The layout's rows and columns.
certificado::LayoutTotais Layout_impressaoGuiaTransitoFalquero();

void impressaoGuiaTransitoFalquero(
    TF_Rel_Nota_Avulsa_Certificado_Inspecao** F_Rel_Nota_Avulsa_Certificado_Inspecao);

extern "C" __attribute__((visibility("default"))) void ex_impressaoGuiaTransitoFalquero(
    void* F_Rel_Nota_Avulsa_Certificado_Inspecao);
