#pragma once

// The Ternoval sanitary certificate (64 x 133, 8 lpi): 16 product lines a
// page from row 14, the one-line observation of 132 characters, its own
// footer with the page's sums on every page.

class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

namespace certificado {
struct LayoutRodapeProprio;
}

// The layout's rows, columns and footer.
certificado::LayoutRodapeProprio Layout_impressao_certificado_sanitario_ternoval();

void impressao_certificado_sanitario_ternoval(
    TF_Rel_Nota_Avulsa_Certificado_Inspecao** F_Rel_Nota_Avulsa_Certificado_Inspecao);

extern "C" __attribute__((visibility("default"))) void ex_impressao_certificado_sanitario_ternoval(
    void* F_Rel_Nota_Avulsa_Certificado_Inspecao);
