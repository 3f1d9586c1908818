#pragma once

// The Ternoval transit guide (64 x 133, 8 lpi): the certificate's form
// with the dialog's sums, the place of issue and the guide's date columns.

class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

namespace certificado {
struct LayoutRodapeProprio;
}

// The layout's rows, columns and footer.
certificado::LayoutRodapeProprio Layout_impressao_guia_transito_ternoval();

void impressao_guia_transito_ternoval(
    TF_Rel_Nota_Avulsa_Certificado_Inspecao** F_Rel_Nota_Avulsa_Certificado_Inspecao);

extern "C" __attribute__((visibility("default"))) void ex_impressao_guia_transito_ternoval(
    void* F_Rel_Nota_Avulsa_Certificado_Inspecao);
