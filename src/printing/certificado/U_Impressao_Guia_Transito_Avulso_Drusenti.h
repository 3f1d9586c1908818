#pragma once

// The Drusenti transit guide (51 x 136): 10 product lines a page from row
// 14, the observation in pieces of 119 characters (from characters 1, 120
// and 239) under a separator of 74, the dialog's Drusenti block dated with
// the invoice's issue date.

class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

namespace certificado {
struct LayoutTotais;
}

// The layout's rows and columns.
certificado::LayoutTotais Layout_impressao_guia_transito_drusenti();

void impressao_guia_transito_drusenti(
    TF_Rel_Nota_Avulsa_Certificado_Inspecao** F_Rel_Nota_Avulsa_Certificado_Inspecao);

extern "C" __attribute__((visibility("default"))) void ex_impressao_guia_transito_drusenti(
    void* F_Rel_Nota_Avulsa_Certificado_Inspecao);
